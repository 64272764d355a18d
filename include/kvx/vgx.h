/* The font converter of kvx: a TrueType file goes in, a QX1 font file comes out.
 *
 * A host calls, in this order:
 *
 *   VGXInitialize2          with its callback; or VGXInitialize
 *     VGXOpenFont           for each font
 *     VGXGetProperties      then puts in the destination path, and whatever else it wants changed
 *     VGXSetProperties
 *     VGXConvertFont
 *     VGXCloseFont
 *   VGXShutdown             last
 *
 * or VGXMakeQX1 in place of the five inner calls. Every failure is -1; the reason goes to the callback.
 *
 * Files are taken from the work directory by their base names, whatever directory a path names. Before any DriverInit
 * that is the current directory. A DriverInit that starts the library, or fails to, takes the work directory of its
 * parameters; one made while the library runs changes nothing. DriverShutdown keeps it, so the converter goes on in
 * the same directory until a later DriverInit starts the library again. Fonts that a print job downloads never touch
 * a host's callback or handles.
 *
 * All state belongs to the process: no two calls into the library may overlap.
 */
#ifndef KVX_VGX_H
#define KVX_VGX_H

#include "kvx/export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VGX_FAILURE (-1)

/* What the last extension of a path, in any letter case, says about the file. Only TrueType files can be converted. */
typedef enum VGXFileKind {
  VGX_KIND_UNNUMBERED_QX = -4, /* ".qx" after anything but a digit */
  VGX_KIND_UNKNOWN = -3,
  VGX_KIND_NO_EXTENSION = -2,
  VGX_KIND_QX1 = 0,                /* ".qx1" */
  VGX_KIND_NUMBERED_QX = 3,        /* ".qx" after a digit */
  VGX_KIND_SCALABLE_SOFT_FONT = 9, /* ".sfs" */
  VGX_KIND_TRUETYPE = 10           /* ".ttf" */
} VGXFileKind;

/* Why the callback is called. Codes 0, 6, 14 and 15 are signals without arguments. */
typedef enum VGXCallbackCode {
  VGX_STATUS_LINE = 1,      /* a: text */
  VGX_FILE_STATUS_LINE = 2, /* a: text */
  VGX_TEXT_LINE = 3,        /* a: text */
  VGX_PROGRESS = 5,         /* step a of b; the answer 0 interrupts the conversion */
  VGX_MESSAGE = 7,          /* a: text, b: a VGXMessageKind */
  VGX_SHOW_PROMPT = 8,      /* a, b: two lines of text */
  VGX_CLEAR_PROMPT = 9,
  VGX_POLL_INTERRUPT = 10 /* the answer 0 interrupts */
} VGXCallbackCode;

typedef enum VGXMessageKind {
  VGX_NOTICE = 0, /* also an error; the answer is ignored */
  VGX_WAIT_FOR_KEY = 1,
  VGX_YES_NO_CANCEL = 3,
  VGX_YES_NO = 4
} VGXMessageKind;

/* Answers to a message that asks for one; any other means yes. */
#define VGX_ANSWER_CANCEL 2
#define VGX_ANSWER_NO 7

/* A text is passed as the address of a NUL-terminated string, valid during the call. Only the low 32 bits of the
 * answer count. */
typedef int64_t (*VGXBarProc)(int32_t code, int64_t a, int64_t b);

/* The five strings belong to the handle and come from malloc. To change one, free it, put a string from malloc in its
 * place, and call VGXSetProperties before anything else. */
#pragma pack(push, 1)
typedef struct VGXProperties {
  int32_t size;      /* set by the caller: only this much of the block is read or written */
  char* family_name; /* becomes the face name */
  char* style_name;
  char* full_name;
  char* source_path;
  char* destination_path; /* the QX1 file to write; empty at first */
  uint16_t typeface;      /* the typeface number of the face */
  int16_t file_kind;      /* a VGXFileKind */
  uint8_t italic;         /* 0 or 2 */
  uint8_t first_option;   /* no effect on TrueType fonts */
  uint8_t spare0;
  uint8_t second_option; /* nonzero: kerning names a glyph that has several codes by its last code, not its first */
  uint8_t bold;          /* 0 or 1 */
  uint8_t spare1;
} VGXProperties;
#pragma pack(pop)

KVX_ASSERT_SIZE(VGXProperties, 54);
KVX_ASSERT_OFFSET(VGXProperties, size, 0);
KVX_ASSERT_OFFSET(VGXProperties, family_name, 4);
KVX_ASSERT_OFFSET(VGXProperties, style_name, 12);
KVX_ASSERT_OFFSET(VGXProperties, full_name, 20);
KVX_ASSERT_OFFSET(VGXProperties, source_path, 28);
KVX_ASSERT_OFFSET(VGXProperties, destination_path, 36);
KVX_ASSERT_OFFSET(VGXProperties, typeface, 44);
KVX_ASSERT_OFFSET(VGXProperties, file_kind, 46);
KVX_ASSERT_OFFSET(VGXProperties, italic, 48);
KVX_ASSERT_OFFSET(VGXProperties, first_option, 49);
KVX_ASSERT_OFFSET(VGXProperties, spare0, 50);
KVX_ASSERT_OFFSET(VGXProperties, second_option, 51);
KVX_ASSERT_OFFSET(VGXProperties, bold, 52);
KVX_ASSERT_OFFSET(VGXProperties, spare1, 53);

/* Starts the converter with a callback that shows nothing and lets a key press interrupt. Open handles stay open. */
KVX_EXPORT int32_t VGXInitialize(void);
/* The same with the host's callback. Null, here and below, stands for one that shows nothing and never interrupts. */
KVX_EXPORT int32_t VGXInitialize2(VGXBarProc callback);
KVX_EXPORT void VGXSetBarProc(VGXBarProc callback);
/* Closes every handle. */
KVX_EXPORT void VGXShutdown(void);

/* Returns a VGXFileKind; the file is not looked at. */
KVX_EXPORT int32_t VGXFileType(const char* path);

/* Returns a handle. Fails, without a message, unless the file is a TrueType font with family, style and full name. */
KVX_EXPORT int32_t VGXOpenFont(const char* path);
KVX_EXPORT void VGXCloseFont(int32_t handle);

KVX_EXPORT int32_t VGXGetProperties(int32_t handle, VGXProperties* properties);
KVX_EXPORT int32_t VGXSetProperties(int32_t handle, const VGXProperties* properties);

/* Mode 0 writes the QX1 file; no other mode is supported. After a failure the handle is still open, and the destination
 * may have been emptied. */
KVX_EXPORT int32_t VGXConvertFont(int32_t handle, int32_t mode);

/* Converts a font of that VGXFileKind without a handle. The low 16 bits of `options` are the typeface number. */
KVX_EXPORT int32_t VGXMakeQX1(int32_t kind, const char* source_path, const char* destination_path, int32_t options);

/* The way back, from QX1 to that VGXFileKind. No kind supports it. */
KVX_EXPORT int32_t VGXConvertQX1(int32_t kind, int64_t a, int64_t b);

#ifdef __cplusplus
}
#endif

#endif
