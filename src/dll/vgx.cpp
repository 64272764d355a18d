// The exported functions of the font converter.
#include "kvx/vgx.h"

#include <new>
#include <utility>

#include "converter/callback.h"
#include "converter/messages.h"
#include "converter/registry.h"

namespace kvx {
namespace {

FontSlotTable open_fonts;

int32_t Status(bool succeeded) { return succeeded ? 0 : VGX_FAILURE; }

// No exception reaches the host, not even one from its own callback.
template <typename Operation>
int32_t Guarded(Operation operation) noexcept {
  try {
    try {
      return operation();
    } catch (const std::bad_alloc&) {
      PostNotice(GetConverterMessageText(ConverterMessage::kOutOfMemory));
    }
  } catch (...) {
  }
  return VGX_FAILURE;
}

int32_t OpenFont(const char* path) {
  const auto open = FindConverter(FileKindOf(path)).Open;
  OwnedProperties properties = NewProperties();
  return open && open(path, properties) ? open_fonts.Add(std::move(properties)) : VGX_FAILURE;
}

}  // namespace
}  // namespace kvx

using namespace kvx;

int32_t VGXInitialize() { return VGXInitialize2(ConsoleConverterCallback); }

int32_t VGXInitialize2(VGXBarProc callback) {
  SetConverterCallback(callback);
  return 0;
}

void VGXSetBarProc(VGXBarProc callback) { SetConverterCallback(callback); }

void VGXShutdown() { open_fonts = {}; }

int32_t VGXFileType(const char* path) {
  if (!path) return VGX_FAILURE;
  return FileKindOf(path);
}

int32_t VGXOpenFont(const char* path) {
  return path ? Guarded([=] { return OpenFont(path); }) : VGX_FAILURE;
}

void VGXCloseFont(int32_t handle) { open_fonts.Close(handle); }

int32_t VGXGetProperties(int32_t handle, VGXProperties* properties) {
  const VGXProperties* font = open_fonts.Find(handle);
  if (!font || !properties) return VGX_FAILURE;
  CopyProperties(font, properties, properties->size);
  return 0;
}

int32_t VGXSetProperties(int32_t handle, const VGXProperties* properties) {
  VGXProperties* font = open_fonts.Find(handle);
  if (!font || !properties) return VGX_FAILURE;
  CopyProperties(properties, font, properties->size);
  return 0;
}

int32_t VGXConvertFont(int32_t handle, int32_t mode) {
  const VGXProperties* font = open_fonts.Find(handle);
  if (!font) return VGX_FAILURE;
  const auto convert = mode == 0 ? FindConverter(font->file_kind).Convert : FindConverter(mode).ConvertTo;
  return Guarded([=] { return Status(convert && convert(*font)); });
}

int32_t VGXMakeQX1(int32_t kind, const char* source_path, const char* destination_path, int32_t options) {
  const auto make_qx1 = FindConverter(kind).MakeQX1;
  if (!make_qx1 || !source_path || !destination_path) return VGX_FAILURE;
  return Guarded([=] { return Status(make_qx1(source_path, destination_path, options)); });
}

int32_t VGXConvertQX1(int32_t kind, int64_t a, int64_t b) {
  const auto convert_qx1 = FindConverter(kind).ConvertQX1;
  return Guarded([=] { return Status(convert_qx1 && convert_qx1(a, b)); });
}
