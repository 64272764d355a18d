/*
 * Keeps a limited list of strings and hands them out in order through a read index that stays
 * within the list.
 */
#include "hpgl/comments.h"

#include <vector>

#include "runtime/limits.h"

namespace kvx {
namespace {

struct HpglCommentStore {
  std::vector<std::string> comments;
  size_t next_to_read = 0;
  bool clear_pending = false;
};

HpglCommentStore store;

}  // namespace

void HpglResetComments() { store = {}; }

void HpglMarkCommentsForClearing() { store.clear_pending = true; }

void HpglStoreComment(const std::string& text) {
  // Also sets the read index back to 0 and drops the mark, so the next string adds to the list.
  if (store.clear_pending) HpglResetComments();
  if (!text.empty() && store.comments.size() < limits::kHpglComments) store.comments.push_back(text);
}

std::optional<std::string> HpglReadComment() {
  if (store.next_to_read == store.comments.size()) return std::nullopt;
  return store.comments[store.next_to_read++];
}

}  // namespace kvx
