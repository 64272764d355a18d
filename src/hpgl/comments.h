// The first few strings that CO gave on a page.
#pragma once

#include <optional>
#include <string>

namespace kvx {

void HpglResetComments();

// The store is emptied by the next string, so that a page's comments can still be read after it has ended.
void HpglMarkCommentsForClearing();

// Empty strings and those beyond the store's room are not kept.
void HpglStoreComment(const std::string& text);

// Each once, oldest first.
std::optional<std::string> HpglReadComment();

}  // namespace kvx
