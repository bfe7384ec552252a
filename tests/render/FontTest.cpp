/*
 * Checks the way from a font's name to laid-out text: finding the file, loading it, baking an
 * atlas, then measuring and placing characters. The search tests use a scratch folder of fake font
 * files and environment variables, so they need no installed font. The layout tests load the real
 * interface font and fail early if it is absent.
 */
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/FontAtlas.h"
#include "render/FontFinder.h"

namespace render::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FontFolders : public ::testing::Test {
 protected:
  // The process id and the test's name make the folder unique, so tests running side by side do
  // not delete each other's files.
  FontFolders()
      : root_(fs::temp_directory_path() / ("woolwood-fonts-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  }
  ~FontFolders() override { fs::remove_all(root_); }
  // Makes a file that is a font in name only. That is enough for the search tests, and its plain
  // text is what the loader must refuse.
  fs::path file(const std::string& relative) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "font";
    return path;
  }
  fs::path root_;
};

TEST_F(FontFolders, UsualSubFoldersComeFirstThenAnyDepth) {
  const fs::path deep = file("a/fonts/vendor/sans/Face.ttf");
  const fs::path usual = file("b/fonts/truetype/dejavu/Face.ttf");
  fs::create_directories(root_ / "empty/fonts");
  const std::vector<fs::path> folders{root_ / "missing/fonts", root_ / "empty/fonts", root_ / "a/fonts",
                                      root_ / "b/fonts"};
  // The deep match is in a folder listed earlier, yet the usual one wins: the usual sub-folders of
  // every listed folder are tried before any deeper search. Missing and empty folders are passed
  // over.
  EXPECT_EQ(findFontIn(folders, "Face.ttf"), usual);
  EXPECT_EQ(findFontIn({root_ / "a/fonts", root_ / "empty/fonts"}, "Face.ttf"), deep);
  EXPECT_EQ(findFontIn(folders, "Other.ttf"), std::nullopt);
}

TEST_F(FontFolders, TheEnvironmentNamesTheFolders) {
  const fs::path font = file("data/fonts/truetype/dejavu/DejaVuSans.ttf");
  const char* oldDirs = std::getenv("XDG_DATA_DIRS");
  // Copied before the variable is changed, because setenv may invalidate the pointer that getenv
  // returned.
  const std::string saved = oldDirs ? oldDirs : "";
  ::setenv("XDG_DATA_DIRS", ("/nowhere:" + (root_ / "data").string()).c_str(), 1);
  const std::vector<fs::path> folders = fontFolders();
  // Each entry gains a "fonts" sub-folder and is listed even though it does not exist; findFontIn
  // copes with that.
  EXPECT_THAT(folders, ::testing::Contains(fs::path("/nowhere/fonts")));
  EXPECT_EQ(findFontIn(folders, "DejaVuSans.ttf"), font);
  if (oldDirs) {
    ::setenv("XDG_DATA_DIRS", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_DIRS");
  }

  ::setenv("WOOLWOOD_FONT", font.c_str(), 1);
  // This variable names the font file itself, not a folder to search.
  EXPECT_EQ(findInterfaceFont(), font);
  ::setenv("WOOLWOOD_FONT", (root_ / "no-such.ttf").c_str(), 1);
  EXPECT_EQ(findInterfaceFont(), std::nullopt) << "a named font that is missing is not replaced by another";
  ::unsetenv("WOOLWOOD_FONT");
}

TEST_F(FontFolders, AFileThatIsNoFontIsRefusedNamingIt) {
  std::string error;
  EXPECT_FALSE(Font::load(file("bad.ttf"), error));
  EXPECT_THAT(error, HasSubstr("bad.ttf is not a TrueType file"));
  EXPECT_FALSE(Font::load(root_ / "absent.ttf", error));
  EXPECT_THAT(error, HasSubstr("cannot read the font"));
}

// The interface font itself, as installed with fonts-dejavu-core.
class InterfaceFont : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use atlas_ without
  // checking it. The Font is local and gone when this returns; the atlas must work without it.
  void SetUp() override {
    const auto path = findInterfaceFont();
    ASSERT_TRUE(path) << "DejaVuSans.ttf is not installed (fonts-dejavu-core)";
    std::string error;
    auto font = Font::load(*path, error);
    ASSERT_TRUE(font) << error;
    atlas_ = FontAtlas::bake(*font, 32, 2, error);
    ASSERT_TRUE(atlas_) << error;
  }
  std::unique_ptr<FontAtlas> atlas_;
};

TEST_F(InterfaceFont, MeasuresLinesAndLaysOutOneQuadPerVisibleCharacter) {
  const FontAtlas& a = *atlas_;
  EXPECT_GT(a.lineHeight(), 32.0f * 0.9f);
  const engine::Vec2 one = a.measure("Coins 12,345");
  EXPECT_GT(one.x, 32.0f * 4);
  EXPECT_FLOAT_EQ(one.y, a.lineHeight());
  EXPECT_FLOAT_EQ(a.measure("Day 7\nAVA").y, 2 * a.lineHeight());
  EXPECT_EQ(a.layout("a b").size(), 2u) << "a space moves the pen but draws nothing";
  // Four letters and three characters; the line break makes no quad.
  EXPECT_EQ(a.layout("HIRE\n1/1").size(), 7u);
  // Outside printable ASCII each character (not each UTF-8 byte) shows as '?'.
  EXPECT_EQ(a.layout("caf\xC3\xA9").size(), 4u);
  // The last character is two bytes in UTF-8 but measures as a single '?'.
  EXPECT_FLOAT_EQ(a.measure("caf\xC3\xA9").x, a.measure("caf?").x);
  for (const GlyphQuad& q : a.layout("1.2K", 0, true)) {
    EXPECT_EQ(q.x0, std::floor(q.x0)) << "snapped to whole pixels";
    EXPECT_GT(q.u1, q.u0);
    EXPECT_LE(q.u1, 1.0f);
  }
}

TEST_F(InterfaceFont, CentredLinesShareTheirMiddle) {
  const FontAtlas& a = *atlas_;
  const float width = a.measure("UPGRADE\nii").x;
  const std::vector<GlyphQuad> quads = a.layout("UPGRADE\nii", 0.5f);
  ASSERT_EQ(quads.size(), 9u);
  // UPGRADE takes quads 0 to 6 and the line break none, so 7 and 8 are the two letters of the
  // short line.
  const float shortLeft = quads[7].x0, shortRight = quads[8].x1;
  EXPECT_NEAR((shortLeft + shortRight) * 0.5f, width * 0.5f, 2.0f);
  // y grows downwards, so a lower line has the larger y; up to 4 pixels of overlap are allowed.
  EXPECT_GT(quads[7].y0, quads[0].y1 - 4) << "the second line sits below the first";
}

}  // namespace
}  // namespace render::testing
