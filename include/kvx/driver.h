/* The print driver interface of kvx: a job's bytes go in, its pages come out as bands of rows.
 *
 * A host calls, in this order:
 *
 *   GetRasterDriverInfo     once, and picks a DriverRecord from the chain
 *   DriverInit              once, and again to change callbacks, depth or resolution
 *     DriverStartJob        for each job
 *     DriverWrite ...       with the job's bytes, cut anywhere
 *     DriverEndJob          or DriverAbort
 *   DriverShutdown          last
 *
 * and is called back, from inside those calls and on the same thread:
 *
 *   StartDocument
 *     BeginPage             for each page
 *       BeginCopy           for each copy
 *       SendBand ...        or SendLines, top to bottom; rows never reported are background
 *       EndCopy
 *   EndDocument
 *
 * All state belongs to the process: one job runs at a time, and no two calls into the library may overlap.
 */
#ifndef KVX_DRIVER_H
#define KVX_DRIVER_H

#include "kvx/export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KVX_INTERFACE_VERSION 3u
/* HostParams.colour_capability of a host that takes one bit per pixel only; images and plots reach it dithered. */
#define KVX_MONOCHROME_ONLY 0xFFFFFFFFu
/* The answer with which a page callback cancels the job; any other goes on. */
#define KVX_CANCEL 1u
/* Bit of a band's first QueryCapabilities answer: deliver it through SendLines. */
#define KVX_WANTS_LINES 2u
/* Bit of a band's second QueryCapabilities answer: send no colour list. */
#define KVX_WANTS_NO_COLOUR_LIST 1u

/* What the entry points return. DriverGetErrorText has the words. */
typedef enum DriverStatus {
  KVX_OK = 0,
  KVX_UNSUPPORTED_VERSION = 1,
  KVX_CANNOT_OPEN_WORK_DIR = 2,
  KVX_NO_FONTS = 3,
  KVX_NO_BAND_BUFFER = 4,
  KVX_CANNOT_WRITE_WORK_DIR = 5,
  KVX_JOB_START_FAILED = 6,
  KVX_NOT_INITIALISED = 7,
  KVX_NO_JOB_OPEN = 8,
  KVX_JOB_FAILED = 9 /* aborted, stopped by an error, or refused by StartDocument or EndDocument */
} DriverStatus;

/* The host's own value: the one last given to an entry point is handed to every callback. */
typedef void* HostContext;

typedef struct HostPageInfo {
  uint32_t copies;    /* the host may change it */
  uint32_t band_rows; /* preset to `rows`; another value, 8 or more, asks for bands no taller */
  uint32_t width;     /* pixels */
  uint32_t row_bytes;
  uint32_t rows;
  uint32_t x_margin; /* pixels at each edge in which nothing is drawn */
  uint32_t y_margin;
  uint32_t bits_per_pixel; /* 1, 4 or 8: palette indices, leftmost in the high bits; 24: blue, green, red */
  uint32_t background;     /* pixel value of the paper */
  const uint8_t* palette;  /* 2^bits_per_pixel entries {blue, green, red, 0}; null for 24 bits */
} HostPageInfo;

/* Pointers handed to a callback are valid until it returns. */
typedef struct HostCallbacks {
  /* May change the resolution and should set the row alignment in bytes (1 if it does not). Nonzero fails the job. */
  uint32_t (*StartDocument)(HostContext context, uintptr_t reserved1, uintptr_t reserved2, uint32_t* x_dpi,
                            uint32_t* y_dpi, uint32_t* row_alignment);
  uint32_t (*BeginPage)(HostContext context, HostPageInfo* page, uint32_t row_bytes, uint32_t bits_per_pixel);
  uint32_t (*BeginCopy)(HostContext context, uint32_t rows, int32_t uses_colour, uintptr_t reserved);
  /* The next rows, blank or not: for hosts below version 2, without SendBand, or that ask for lines. */
  uint32_t (*SendLines)(HostContext context, uint32_t row_count, const uint8_t* rows);
  uint32_t (*EndCopy)(HostContext context);
  uint32_t (*ReservedCallback5)(HostContext context, uintptr_t, uintptr_t, uintptr_t); /* never called */
  uint32_t (*EndDocument)(HostContext context);                                        /* nonzero fails the job */
  uint32_t (*ReservedCallback7)(void);                                                 /* never called */
  /* Optional. Background rows to skip, then row_count rows (possibly none), with their distinct colours as
   * {red, green, blue, 0}; colour_count is 0 when there are more than 256. */
  uint32_t (*SendBand)(HostContext context, int32_t skipped_rows, int32_t row_count, const uint8_t* rows,
                       uint32_t bits_per_pixel, uint32_t row_bytes, int32_t colour_count, const uint8_t* colours);
  /* Optional; asked before each band of a version 3 host: see KVX_WANTS_LINES and KVX_WANTS_NO_COLOUR_LIST. */
  uint32_t (*QueryCapabilities)(uint32_t version);
} HostCallbacks;

/* Read during DriverInit only. The directories and band_bytes are taken by the first call after load or shutdown. */
typedef struct HostParams {
  uint32_t version;     /* the interface version the host speaks, at most KVX_INTERFACE_VERSION */
  const char* work_dir; /* writable; holds the QX1 fonts and the library's temporary files */
  const char* self_dir; /* holds the font map, kvx32.map, if there is one */
  const HostCallbacks* callbacks;
  uint32_t max_bits_per_pixel;
  uint32_t colour_capability; /* KVX_MONOCHROME_ONLY, or anything else for colour */
  uint32_t x_dpi;             /* 0 keeps the current value, at first 600 */
  uint32_t y_dpi;
  uint32_t band_bytes; /* 0 means 5 MiB; at least 124,800 are used */
} HostParams;

typedef struct DriverRecord {
  uint32_t version;
  const char* language; /* "PCL4" (at most 300 dots an inch) or "PCL5c" (at most 600) */
  const char* model;
  void* reserved;
  uint32_t (*DriverInit)(const HostParams* params);
  uint32_t (*DriverShutdown)(void);
  uint32_t (*DriverStartJob)(HostContext context, uint32_t job_flags);
  /* The data is not used after the call. Once an error or a cancel has stopped the job, the rest is discarded. */
  uint32_t (*DriverWrite)(HostContext context, const void* data, uint32_t length);
  /* KVX_JOB_FAILED when an error stopped the job and pages were lost; the host's own cancel gives KVX_OK. */
  uint32_t (*DriverEndJob)(HostContext context);
  uint32_t (*DriverAbort)(HostContext context);
  /* Returns the text and stores it through `text`; it is valid until the next call of an entry point. */
  const char* (*DriverGetErrorText)(HostContext context, const char** text);
  const struct DriverRecord* next;
} DriverRecord;

/* Stores the first driver record and returns 0. */
KVX_EXPORT uint32_t GetRasterDriverInfo(const DriverRecord** first);

KVX_ASSERT_SIZE(HostPageInfo, 48);
KVX_ASSERT_OFFSET(HostPageInfo, copies, 0);
KVX_ASSERT_OFFSET(HostPageInfo, band_rows, 4);
KVX_ASSERT_OFFSET(HostPageInfo, width, 8);
KVX_ASSERT_OFFSET(HostPageInfo, row_bytes, 12);
KVX_ASSERT_OFFSET(HostPageInfo, rows, 16);
KVX_ASSERT_OFFSET(HostPageInfo, x_margin, 20);
KVX_ASSERT_OFFSET(HostPageInfo, y_margin, 24);
KVX_ASSERT_OFFSET(HostPageInfo, bits_per_pixel, 28);
KVX_ASSERT_OFFSET(HostPageInfo, background, 32);
KVX_ASSERT_OFFSET(HostPageInfo, palette, 40);

KVX_ASSERT_SIZE(HostCallbacks, 80);
KVX_ASSERT_OFFSET(HostCallbacks, StartDocument, 0);
KVX_ASSERT_OFFSET(HostCallbacks, BeginPage, 8);
KVX_ASSERT_OFFSET(HostCallbacks, BeginCopy, 16);
KVX_ASSERT_OFFSET(HostCallbacks, SendLines, 24);
KVX_ASSERT_OFFSET(HostCallbacks, EndCopy, 32);
KVX_ASSERT_OFFSET(HostCallbacks, ReservedCallback5, 40);
KVX_ASSERT_OFFSET(HostCallbacks, EndDocument, 48);
KVX_ASSERT_OFFSET(HostCallbacks, ReservedCallback7, 56);
KVX_ASSERT_OFFSET(HostCallbacks, SendBand, 64);
KVX_ASSERT_OFFSET(HostCallbacks, QueryCapabilities, 72);

/* Only the first 52 bytes are read: a host may hand a record without the trailing padding. */
KVX_ASSERT_OFFSET(HostParams, version, 0);
KVX_ASSERT_OFFSET(HostParams, work_dir, 8);
KVX_ASSERT_OFFSET(HostParams, self_dir, 16);
KVX_ASSERT_OFFSET(HostParams, callbacks, 24);
KVX_ASSERT_OFFSET(HostParams, max_bits_per_pixel, 32);
KVX_ASSERT_OFFSET(HostParams, colour_capability, 36);
KVX_ASSERT_OFFSET(HostParams, x_dpi, 40);
KVX_ASSERT_OFFSET(HostParams, y_dpi, 44);
KVX_ASSERT_OFFSET(HostParams, band_bytes, 48);

KVX_ASSERT_SIZE(DriverRecord, 96);
KVX_ASSERT_OFFSET(DriverRecord, version, 0);
KVX_ASSERT_OFFSET(DriverRecord, language, 8);
KVX_ASSERT_OFFSET(DriverRecord, model, 16);
KVX_ASSERT_OFFSET(DriverRecord, reserved, 24);
KVX_ASSERT_OFFSET(DriverRecord, DriverInit, 32);
KVX_ASSERT_OFFSET(DriverRecord, DriverShutdown, 40);
KVX_ASSERT_OFFSET(DriverRecord, DriverStartJob, 48);
KVX_ASSERT_OFFSET(DriverRecord, DriverWrite, 56);
KVX_ASSERT_OFFSET(DriverRecord, DriverEndJob, 64);
KVX_ASSERT_OFFSET(DriverRecord, DriverAbort, 72);
KVX_ASSERT_OFFSET(DriverRecord, DriverGetErrorText, 80);
KVX_ASSERT_OFFSET(DriverRecord, next, 88);

#ifdef __cplusplus
}
#endif

#endif
