/*
 * Checks how macros, symbol sets and soft fonts are stored, limited in memory, deleted and written
 * back as PCL commands. The store and the error status are global, so the fixture clears both
 * after each test, and it collects the written commands in one string.
 */
#include "job/resource_store.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/limits.h"
#include "support/test_host.h"

namespace kvx {
namespace {

using namespace std::string_literals;
using test::Pcl;

ByteVector Owned(std::string_view text) { return {text.begin(), text.end()}; }

class ResourceStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeAllResources();
    SetErrorStatus(0);
  }

  std::string written_;
  // The comma makes the sink answer true whatever was appended.
  OutputSink sink_ = [this](Bytes bytes) { return written_ += AsText(bytes), true; };
};

TEST_F(ResourceStoreTest, OnlyPermanentResourcesSurviveAResetAndARedefinitionIsTemporaryAgain) {
  for (const uint16_t id : {1, 2, 3, 4}) DefineMacro(id, {}, Owned("body"));
  // Macro 5 was never defined, and making it permanent must not create it.
  for (const uint16_t id : {2, 3, 4, 5}) SetMacroPermanence(id, true);
  SetMacroPermanence(3, false);
  DefineMacro(4, {}, Owned("again"));

  MarkTemporaryMacrosDeleted();
  for (const uint16_t id : {1, 2, 3, 4, 5}) EXPECT_EQ(GetMacro(id) != nullptr, id == 2) << id;
  MarkAllMacrosDeleted();
  EXPECT_EQ(GetMacro(2), nullptr);
}

TEST_F(ResourceStoreTest, MemoryIsBoundedAndComesBackWithDeletion) {
  // Each body takes two fifths of the limit. Five definitions of one macro fit only if each frees
  // the last; two macros make four fifths, and a third would need six.
  const ByteVector body(limits::kResourceBytes / 5 * 2);
  for (int round = 0; round < 5; ++round) DefineMacro(1, {}, body);
  DefineMacro(2, {}, body);
  EXPECT_EQ(ErrorStatus(), 0);
  DefineMacro(3, {}, body);
  EXPECT_EQ(GetMacro(3), nullptr);
  EXPECT_EQ(ReportedErrorText(), "Document too complex");
}

TEST_F(ResourceStoreTest, ATrueTypeFontIsWrittenWithItsLatestCharactersWholeAndItsComponentsInOrder) {
  const auto component = [](char glyph, char tag) { return "\x0f\0....\1"s + glyph + tag; };
  const auto font = DefineSoftFontHeader(5, 100, Owned("\0\x48\x0f"s), false);
  font->SoftFontAddChar(66, AsBytes("\x0f\0old"s));
  font->SoftFontAddChar(66, AsBytes("\x0f\0new"s));
  font->SoftFontAddChar(66, AsBytes("\x0f\1er"s));
  font->SoftFontAddChar(65, AsBytes("\x0f\0gone"s));
  font->DeleteChar(65);
  // A later component for the same glyph replaces the earlier one and takes its place at the end,
  // so 'b' with its continuation comes before 'c', and 'a' is gone.
  for (const auto& block : {component(3, 'a'), component(2, 'b'), "\x0f\1+"s, component(3, 'c')}) {
    EXPECT_TRUE(font->SoftFontAddChar(0xFFFF, AsBytes(block)));
  }
  // A continuation needs a character that has been started, and a component needs its whole
  // header; both are refused without changing the font.
  EXPECT_FALSE(font->SoftFontAddChar(67, AsBytes("\x0f\1continues nothing"s)));
  EXPECT_FALSE(font->SoftFontAddChar(0xFFFF, AsBytes("\x0f\0short"s)));

  EXPECT_TRUE(WriteSoftFontPclByHandle(100, sink_));
  EXPECT_EQ(written_, Pcl("~)s3W\0\x48\x0f~*c66E~(s7W\x0f\0newer"s + "~*c65535E~(s10W" + component(2, 'b') +
                          "+~*c65535E~(s9W" + component(3, 'c')));
}

TEST_F(ResourceStoreTest, EverythingIsWrittenBackAsTheCommandsThatDefineIt) {
  DefineMacro(7, {'&', 'f'}, Owned("2y1x"));
  DefineSymbolSet(277, AsBytes("map"));
  DefineSoftFontHeader(3, 0, Owned("head"), false);
  EXPECT_TRUE(WriteResources(sink_, true));
  // The macro's prefix is written before its body, whose last letter becomes a capital to end the
  // sequence.
  EXPECT_EQ(written_, Pcl("~&f7Y~&f0X~&f2y1X~&f10X~*c277R~(f3Wmap~*c5S~*c3D~)s4Whead~*c5F"));
  EXPECT_FALSE(WriteResources([](Bytes) { return false; }, false));
}

}  // namespace
}  // namespace kvx
