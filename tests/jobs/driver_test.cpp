// The entry points: statuses, call order, and that neither chunking nor an earlier job changes a page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

// A filled rectangle 4 by 4 dots at the cursor origin. It has no form feed, so its page goes out
// when the job ends; jobs of several pages put "\f" between copies of it.
const std::string kSquare = Pcl("~*p0x0Y~*c4a4b0P");

// Three macros, each calling the one before two thousand times, so that the innermost runs four million times.
std::string MultipliedWork(std::string_view innermost) {
  // Within each definition y sets the macro ID, 0X starts recording and 1X stops it. The closing
  // ~&f2X names no ID, so it runs the one set last, macro 3: 2000 calls of macro 2, each making
  // 2000 calls of macro 1.
  return Pcl("~&f1y0X" + std::string(innermost) + "~&f1X~&f2y0X" + Repeated("~&f1y2X", 2000) + "~&f1X~&f3y0X" +
             Repeated("~&f2y2X", 2000) + "~&f1X~&f2X");
}

TEST(Driver, OffersTwoRecordsThatCapTheResolution) {
  const DriverRecord* record = nullptr;
  ASSERT_EQ(GetRasterDriverInfo(&record), 0u);
  EXPECT_STREQ(record->language, "PCL4");
  EXPECT_STREQ(record->next->language, "PCL5c");
  EXPECT_EQ(record->next->next, nullptr);

  // On a page of 8.5 by 11 inches, 1700 columns are the 200 dpi asked for, while 3300 rows are 300
  // dpi: each axis is capped on its own. Below, 1200 dpi comes down to 600, as 6600 rows show.
  const Page pcl4 = PrintPage(kSquare, {.driver = "PCL4", .x_dpi = 200, .y_dpi = 1200});
  EXPECT_EQ(std::pair(pcl4.width, pcl4.rows), std::pair(1700, 3300));
  EXPECT_EQ(PrintPage(kSquare, {.x_dpi = 1200, .y_dpi = 1200}).rows, 6600);
}

TEST(Driver, SaysWhyItCannotStart) {
  TestHost host({.version = 4});
  EXPECT_EQ(host.status(), KVX_UNSUPPORTED_VERSION);
  EXPECT_EQ(host.ErrorText(), "Unsupported version 4 specified (current vers 3)");
  // Printing after the refused start reports that the driver is not initialised, which replaces
  // the version error as the status.
  host.Print(kSquare);
  EXPECT_EQ(host.status(), KVX_NOT_INITIALISED);

  HostParams params = host.params();
  params.version = KVX_INTERFACE_VERSION;
  // The string must stay alive until DriverInit has been called, because params holds a bare
  // pointer into it. Just the end of the error text is compared, so the test does not fix how much
  // of the long path is kept.
  const std::string missing = host.work_dir().path() + "/" + std::string(240, 'x');
  params.work_dir = missing.c_str();
  EXPECT_EQ(host.driver().DriverInit(&params), KVX_CANNOT_OPEN_WORK_DIR);
  EXPECT_THAT(host.ErrorText(), EndsWith("xxx :: Unable to open file in temp dir."));

  params.work_dir = host.params().work_dir;
  EXPECT_EQ(host.driver().DriverInit(&params), KVX_OK);
  EXPECT_EQ(host.ErrorText(), "No known error");
}

TEST(Driver, CallsTheHostInOrderAndOnlyWithAJobOpen) {
  TestHost host;
  EXPECT_EQ(host.driver().DriverWrite(&host, "x", 1), KVX_NO_JOB_OPEN);
  // ~&l2X asks for two copies. The page is begun once, and its bands are sent again for the second
  // copy, between a BeginCopy and EndCopy of their own.
  host.Print(Pcl("~&l2X") + kSquare);
  // Print has already closed the job. The calls are compared after this refused DriverEndJob, so
  // they also show that it did not end the document a second time.
  EXPECT_EQ(host.driver().DriverEndJob(&host), KVX_NO_JOB_OPEN);
  EXPECT_THAT(host.calls(), ElementsAre("StartDocument", "BeginPage", "BeginCopy", "SendBand", "SendBand", "EndCopy",
                                        "BeginCopy", "SendBand", "SendBand", "EndCopy", "EndDocument"));

  // The square was still waiting for the end of its page, so abandoning the job sends no page at
  // all. The status is OK although the error text is no longer the one of a fresh start.
  host.Abandon(kSquare);
  EXPECT_EQ(host.status(), KVX_OK);
  EXPECT_THAT(host.calls(), ElementsAre("StartDocument", "EndDocument"));
  EXPECT_EQ(host.ErrorText(), "Undefined error");

  // A job that an error stopped still ends its document.
  host.Print(MultipliedWork("~*p1X"));
  EXPECT_EQ(host.status(), KVX_JOB_FAILED);
  EXPECT_THAT(host.calls(), ElementsAre("StartDocument", "EndDocument"));

  for (const std::string_view refused : {"StartDocument", "EndDocument"}) {
    // The host answers 2 to one callback and 0 to the others; either document callback alone is
    // enough to fail the job.
    host.answer = [&](std::string_view callback) { return callback == refused ? 2u : 0u; };
    host.Print(kSquare);
    EXPECT_EQ(host.status(), KVX_JOB_FAILED) << refused;
  }
}

TEST(Driver, AnAbortWithoutAJobStillEndsTheDocument) {
  for (const uint32_t end_document : {0u, 2u}) {
    TestHost host;
    host.answer = [&](std::string_view) { return end_document; };
    // With no job to abort, the status is simply what the host answered to EndDocument.
    EXPECT_EQ(host.driver().DriverAbort(&host), end_document == 0 ? KVX_OK : KVX_JOB_FAILED);
    EXPECT_THAT(host.calls(), ElementsAre("EndDocument"));
    const char* text = nullptr;
    // The text comes back both as the result and through the second argument. EXPECT_EQ compares
    // the two pointers, not the characters, and takes text by reference, so it sees the value the
    // call has just stored.
    EXPECT_EQ(host.driver().DriverGetErrorText(&host, &text), text);
    EXPECT_STREQ(text, "Undefined error");

    // A second start of the driver has nothing to do, and forgets the failure.
    const HostParams params = host.params();
    EXPECT_EQ(host.driver().DriverInit(&params), KVX_OK);
    EXPECT_EQ(host.ErrorText(), "No known error");
  }
}

TEST(Driver, ACancelEndsThatJobAlone) {
  TestHost host({.chunk_bytes = 100});
  const std::string job = Repeated(kSquare + "\f", 50);
  // Cancelling at the first EndCopy leaves that one page delivered and the other 49 unprinted.
  // Unlike an answer of 2, a cancel keeps the status OK.
  host.answer = [](std::string_view callback) { return callback == "EndCopy" ? KVX_CANCEL : 0; };
  EXPECT_EQ(host.Print(job).size(), 1u);
  EXPECT_EQ(host.status(), KVX_OK);
  EXPECT_EQ(host.calls().back(), "EndDocument");

  host.answer = nullptr;
  EXPECT_EQ(host.Print(kSquare + "\f" + kSquare).size(), 2u);
}

TEST(Driver, AJobThatMultipliesItsWorkIsStoppedAndReported) {
  // Pages are counted but not kept, since one of these jobs would print four million of them if it
  // ran to its end.
  TestHost host({.keep_pages = false});
  // The three bodies multiply different work: cursor moves that mark nothing, short pages, and
  // huge rectangles on a single page. A limit on one kind alone would let the others through.
  for (const std::string& innermost : {Repeated("~*p1X", 500), std::string("A\f"), std::string("~*c9999a9999b0P")}) {
    host.Print(MultipliedWork(innermost));
    EXPECT_EQ(host.status(), KVX_JOB_FAILED);
    EXPECT_EQ(host.ErrorText(), "Document too complex");
    EXPECT_LT(host.page_count(), 2000u);
  }
  host.Print(kSquare);
  EXPECT_EQ(host.status(), KVX_OK);
}

TEST(Driver, PagesDoNotDependOnHowTheJobIsCut) {
  const std::string filler(70000, 'x');
  // The length is given because the text starts with a zero byte, at which a plain literal would
  // end.
  const std::string colour_header("\0\3\10\10\10\10", 6);
  // The 300 zeros before 30X must still read as 30. The blocks carry more bytes than their
  // commands use, and the surplus has to be skipped without becoming text or commands.
  const std::string job =
      Pcl("~%-12345X@PJL COMMENT " + filler + "\r\n@PJL ENTER LANGUAGE=PCL\r\n~*p" + std::string(300, '0') + "30X") +
      Block("*l", filler) + Block("*g", filler.substr(0, 300)) + Block("*i", filler.substr(0, 300)) +
      Block("*m", filler.substr(0, 300)) + Block("*o", filler) + Block("&i", filler.substr(0, 300)) +
      Block("&n", filler.substr(0, 300)) + Block("+m", filler.substr(0, 300)) + Block("*v", colour_header + filler) +
      Block("&p", std::string(200, '\r'), 'X') + kSquare;
  const Page whole = PrintPage(job, {.chunk_bytes = job.size()});
  // First the long job is matched with a short one that leaves out the ignored data, so that the
  // comparison below cannot pass by being wrong in the same way for all chunk sizes.
  EXPECT_EQ(whole,
            PrintPage(Pcl("~*p30X") + Block("*v", colour_header) + Block("&p", std::string(200, '\r'), 'X') + kSquare));
  // A chunk of 1 byte puts a cut inside every escape sequence, number and block; the larger sizes
  // make the cuts drift through the job.
  for (const size_t chunk : {1, 127, 129, 4096}) EXPECT_EQ(PrintPage(job, {.chunk_bytes = chunk}), whole) << chunk;
}

TEST(Driver, PagesDoNotDependOnTheJobBefore) {
  // Runs macro 1 and fills with pattern 1 without defining either, then uses raster and the pen,
  // so that leftovers of the jobs below would show on the page.
  const std::string job = Pcl("Text~&f1y2X~*c1g40a40b4P~*r1A~*b1Wx~%0BPD999,999;~%0A");
  const Page alone = PrintPage(job);
  TestHost host;
  for (const char* earlier : {
           "~&f1y0XMacro~&f1X~&f10x4X~&l1o5X~&d0D~(s3BPending",
           "~&f2y0XNever ended",
           "~*r3U~*v1S~*v1t1N~*l0O~*r1A~*b1Wx~*b9999W",
           "~%0BIN;SP2;SC0,1,0,1;PD9,9;LB",
           "~&t21P~&l1s99U\f",
       }) {
    // The extra bytes feed whatever command was left open. After ~*b9999W they are still far too
    // few, so that job stops in the middle of its block.
    const std::string padded = Pcl(earlier) + std::string(301, 'x');
    host.Abandon(padded);
    EXPECT_THAT(host.Print(job), ElementsAre(alone)) << earlier;
    host.Print(padded);
    EXPECT_THAT(host.Print(job), ElementsAre(alone)) << earlier;
  }
}

// Reads what a job starts with: the cursor, the font, fills, raster, the HP-GL/2 pen and what PM 2 brings back,
// labels. Each job below starts with it and leaves some of that state changed, or its last command unfinished.
const std::string kProbe =
    Pcl("P~%1B~%1Arobe~*c30a30b20g2P~*r1A~*b1W\xAA~*rB~%1BPM2;PD300,300,600,0;PU0,400;LBok\x03;~%1A");

std::vector<std::string> JobsThatLeaveStateBehind() {
  // The length is given because the bytes include zeros.
  const std::string pattern = Block("*c", std::string("\0\0\1\0\0\x08\0\x08\xF0\xF0\xF0\xF0\x0F\x0F\x0F\x0F", 16));
  // The font gives P a picture of its own, and P is the first letter of kProbe, so a font still
  // selected from the job before would show at once.
  const std::string font = DownloadHeader(3, {.pitch = 16}) +
                           DownloadCharacter('P', BitmapCharacter{.picture = "###\n", .advance = 4}.Data());
  return {
      Pcl("~%1BPM2PD540,60PRPM\f"),
      Pcl("~%1BIN;SC0,10,0,10;IW0,0,500,500;LT2;PW2;SP3;DT*;DI0,1;SI1,2;FT3;AC5,5;TR0;SV1;PM0;PD50,50;PD60"),
      Pcl("~%1BRO90;IP0,0,100,100;PA;PM0;PD9,9;PM1;LO5;SD1,21,2,1,4,14;SS;LBunended"),
      Pcl("~%0BDF;PR;PM0;PD20,20;PM2;CO\"note"),
      Pcl("~(s1p24v4148T~&a90P~&l1O~&k2G~&d0DUnder~)s3B~&k8H~&l6D"),
      Pcl("~*v6W") + std::string("\0\3\x08\x08\x08\x08", 6) + Pcl("~*v255a0b0c2I~*v2S~*r1A~*b3W\xFF\xFF\xFF"),
      Pcl("~*r-3U~*v2S~*v1N~*l5O~*v1T"),
      Pcl("~*c7G") + pattern + Pcl("~*v4T~*c7G~*p50x50Y~*v0o1T~*c40a40b4P"),
      Pcl("~*t150R~*r4S~*r8T~*b2M~*r1A~*b4W\x02\xF0\x0F\0"),
      Pcl("~&l26A~&l5E~&a10L~&l3C~&s1C~&l3X~&l2S~&u600D~&l0L"),
      Pcl("~*c3600x3600Y~*c0T~*c5X5Y~%0BIP;SC0,1,0,1,2;PU0,0"),
      Pcl("~&f4y0X~*c5a5b0P~&f1X~&f4y4X~&f5y0XUnended"),
      font + Pcl("~(3XP~*c6F~*c3d5F"),
      Pcl("~&d3DPending~&p5Xab"),
      Pcl("~*b5W12"),
      Pcl("~%-12345X@PJL SET RESOLUTION=600\r\n"),
  };
}

TEST(Driver, AJobPrintsAsInAFreshLibraryAfterAnyOther) {
  std::vector<std::string> jobs;
  std::vector<std::vector<Page>> fresh;
  for (const std::string& setter : JobsThatLeaveStateBehind()) {
    // The setter comes after the probe, so its effect cannot reach the probe in its own job, but
    // would reach it in the next one.
    jobs.push_back(kProbe + setter);
    fresh.push_back(Print(jobs.back()));
  }
  // One host serves all the jobs. In the loop the first Print follows an abandoned job and the
  // second a finished one.
  TestHost host;
  for (size_t i = 0; i < jobs.size(); ++i) {
    host.Abandon(jobs[i]);
    EXPECT_EQ(host.Print(jobs[i]), fresh[i]) << i;
    EXPECT_EQ(host.Print(jobs[i]), fresh[i]) << i;
  }
  // And each after the last of them, finished.
  for (size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(host.Print(jobs[i]), fresh[i]) << i;
}

void Restart(TestHost& host, const HostParams& params) {
  EXPECT_EQ(host.driver().DriverShutdown(), KVX_OK);
  EXPECT_EQ(host.driver().DriverInit(&params), KVX_OK);
}

TEST(Driver, PjlModeCarriesOverToTheNextJob) {
  for (const bool restarted : {false, true}) {
    TestHost host;
    host.Print(Pcl("~%-12345X"));
    if (restarted) Restart(host, host.params());
    // In PJL mode this line is a command and prints no page; read as PCL, it would come out as
    // text.
    EXPECT_THAT(host.Print("@PJL JOB\r\n"), ElementsAre()) << restarted;
    if (restarted) Restart(host, host.params());
    // Entering PCL ends the mode, so the last @ is text and makes the one page.
    EXPECT_EQ(host.Print("@PJL ENTER LANGUAGE = PCL\r\n@").size(), 1u) << restarted;
  }
}

// A black page goes out at one bit a pixel: the smallest buffer holds a tenth of it, the default one all of it.
// The test runs in a process of its own, whose first start this is.
TEST(Driver, OnlyTheFirstStartOfTheProcessSetsTheBandBuffer) {
  // This style runs the test binary again for the child process, instead of forking one in which
  // earlier tests have already started the driver.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // If the second start applied its band_bytes of 0, the page would go out in 1 band instead of
  // 10.
  EXPECT_EXIT(
      {
        const auto bands = [](TestHost& host) {
          host.Print(Pcl("~*p0x0Y~*c2400a3200b0P"));
          return std::ranges::count(host.calls(), "SendBand");
        };
        TestHost host({.band_bytes = 1});
        const auto first = bands(host);
        HostParams params = host.params();
        params.band_bytes = 0;
        Restart(host, params);
        const auto second = bands(host);
        std::fprintf(stderr, "bands: %d, then %d", static_cast<int>(first), static_cast<int>(second));
        std::exit(first == 10 && second == 10 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "bands: 10, then 10");
}

}  // namespace
}  // namespace kvx::test
