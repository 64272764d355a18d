/* What the public headers of kvx share, in C and in C++. */
#ifndef KVX_EXPORT_H
#define KVX_EXPORT_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#if !defined(_WIN32)
#define KVX_EXPORT __attribute__((visibility("default")))
#elif defined(KVX_BUILDING_LIBRARY)
#define KVX_EXPORT __declspec(dllexport)
#else
#define KVX_EXPORT __declspec(dllimport)
#endif

#define KVX_ASSERT_SIZE(type, size) static_assert(sizeof(type) == (size), "size of " #type)
#define KVX_ASSERT_OFFSET(type, field, offset) static_assert(offsetof(type, field) == (offset), "offset of " #field)

#endif
