/*
 * Finds a font file on disk by building a list of folders from the environment and searching them
 * in order. A cheap look into the usual sub-folders of every folder comes before any recursive
 * walk. Folders that are missing or cannot be read count as holding nothing.
 */
#include "render/FontFinder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace render {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset variable, so unset and empty look the same to callers.
  return value ? value : "";
}

std::vector<fs::path> splitPaths(const std::string& list) {
  std::vector<fs::path> paths;
  std::size_t begin = 0;
  while (begin <= list.size()) {
    // With no further ':' the search returns the largest value, which the minimum turns into the
    // list's end. Empty pieces are dropped: "/a::/b" gives "/a" and "/b".
    const std::size_t end = std::min(list.find(':', begin), list.size());
    if (end > begin) paths.emplace_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return paths;
}

bool isFile(const fs::path& path) {
  // Passing an error code makes a failed look-up count as no file instead of throwing.
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

}  // namespace

std::vector<fs::path> fontFolders() {
  std::vector<fs::path> folders;
  fs::path dataHome = environment("XDG_DATA_HOME");
  if (dataHome.empty() && !environment("HOME").empty())
    dataHome = fs::path(environment("HOME")) / ".local/share";
  if (!dataHome.empty()) folders.push_back(dataHome / "fonts");
  std::string dataDirs = environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";  // the default the XDG rules give
  for (const fs::path& dir : splitPaths(dataDirs)) folders.push_back(dir / "fonts");
  return folders;
}

std::optional<fs::path> findFontIn(const std::vector<fs::path>& folders, std::string_view fileName) {
  // Debian and Ubuntu, then Fedora, then Arch keep DejaVu here; checking them first avoids a walk.
  static const char* const kUsual[] = {"truetype/dejavu", "dejavu", "TTF", "."};
  for (const fs::path& folder : folders)
    for (const char* sub : kUsual)
      if (isFile(folder / sub / fileName)) return folder / sub / fileName;
  for (const fs::path& folder : folders) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // An error, also from opening the folder, ends the walk of this folder only; the search goes
    // on with the next.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
      if (it->path().filename() == fileName && isFile(it->path())) return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> findInterfaceFont() {
  const std::string chosen = environment("WOOLWOOD_FONT");
  // A chosen path that is not a file gives nothing, without falling back to the installed fonts.
  if (!chosen.empty()) return isFile(chosen) ? std::optional<fs::path>(chosen) : std::nullopt;
  return findFontIn(fontFolders(), "DejaVuSans.ttf");
}

}  // namespace render
