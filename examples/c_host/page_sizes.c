/* The smallest print host: says what pages a job has. */
#include <kvx/driver.h>
#include <stdio.h>

/* The context of the job: main hands its address to the driver, and the callbacks get it back.
   marked_rows belongs to the current page alone. */
typedef struct Tally {
  unsigned pages;
  unsigned marked_rows;
  HostPageInfo page;
} Tally;

static uint32_t BeginPage(HostContext context, HostPageInfo* page, uint32_t row_bytes, uint32_t bits_per_pixel) {
  (void)row_bytes, (void)bits_per_pixel;
  Tally* tally = context;
  /* Set before the page is copied into the tally. The assignment below reads the old page count
     and leaves marked_rows out, which zeroes it for the new page. */
  page->copies = 1;
  *tally = (Tally){.pages = tally->pages + 1, .page = *page};
  return 0;
}

/* Counts only the rows that are sent; skipped rows and the pixels themselves are ignored. */
static uint32_t SendBand(HostContext context, int32_t skipped_rows, int32_t row_count, const uint8_t* rows,
                         uint32_t bits_per_pixel, uint32_t row_bytes, int32_t colour_count, const uint8_t* colours) {
  (void)skipped_rows, (void)rows, (void)bits_per_pixel, (void)row_bytes, (void)colour_count, (void)colours;
  ((Tally*)context)->marked_rows += (unsigned)row_count;
  return 0;
}

static uint32_t EndCopy(HostContext context) {
  const Tally* tally = context;
  printf("page %u: %u x %u pixels of %u bits, %u rows with marks\n", tally->pages, tally->page.width, tally->page.rows,
         tally->page.bits_per_pixel, tally->marked_rows);
  return 0;
}

int main(int argc, char** argv) {
  FILE* job = argc == 3 ? fopen(argv[1], "rb") : NULL;
  if (!job) {
    fputs("usage: page_sizes JOB WORK_DIRECTORY\n", stderr);
    return 2;
  }

  const DriverRecord* driver;
  GetRasterDriverInfo(&driver);
  driver = driver->next; /* PCL5c */

  /* The driver gets pointers to these structures, which live in main until after DriverShutdown. */
  const HostCallbacks callbacks = {.BeginPage = BeginPage, .SendBand = SendBand, .EndCopy = EndCopy};
  const HostParams params = {.version = KVX_INTERFACE_VERSION,
                             .work_dir = argv[2],
                             .self_dir = argv[2],
                             .callbacks = &callbacks,
                             .max_bits_per_pixel = 24};
  Tally tally = {0};
  char chunk[4096];
  size_t length;

  uint32_t status = driver->DriverInit(&params);
  if (status == KVX_OK) status = driver->DriverStartJob(&tally, 0);
  /* The status is tested before the read, so nothing more is read after a failure. A chunk is at
     most 4096 bytes, which the cast to uint32_t keeps whole. */
  while (status == KVX_OK && (length = fread(chunk, 1, sizeof chunk, job)) > 0) {
    status = driver->DriverWrite(&tally, chunk, (uint32_t)length);
  }
  if (status == KVX_OK) status = driver->DriverEndJob(&tally);

  const char* text;
  /* The text is fetched before DriverShutdown ends the driver. */
  if (status != KVX_OK) fprintf(stderr, "%s\n", driver->DriverGetErrorText(&tally, &text));
  driver->DriverShutdown();
  fclose(job);
  return status == KVX_OK ? 0 : 1;
}
