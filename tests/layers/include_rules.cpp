#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <system_error>

namespace vk::testing {
namespace fs = std::filesystem;
namespace {

// What a file is, by its place in the tree (or, for a system header, by its name).
enum class Layer {
  engine,           // platform/ but for its backends
  sdl_backend,      // platform/sdl/
  web_backend,      // platform/web/
  curl_backend,     // platform/curl/: the desktop's way to the score server
  base,             // base/
  game,             // board/, bombs/, runend/, frontend/, assets/
  program,          // app/ but for the desktop and web programs: in the game's target
  desktop_program,  // app/main.cpp, app/desktop.*
  web_program,      // app/web_main.cpp
  server,           // server/
  sdl_library,      // SDL's and fontconfig's headers
  emscripten,       // Emscripten's headers
  curl_library,     // libcurl's headers
  tests,            // tests/, bench/: they may include anything, and only they include them
  unchecked,        // anything else; and every other system header
};

constexpr unsigned bit(Layer l) { return 1u << static_cast<unsigned>(l); }
template <class... L>
constexpr unsigned layers(L... l) {
  return (bit(l) | ...);
}

struct Rule {
  Layer from;
  unsigned may_include;  // bits of Layer
  const char* says;
};

// What each layer may include besides the standard library and the other system headers.
constexpr Rule kRules[] = {
    {Layer::engine, layers(Layer::engine),
     "the engine (platform/) includes only platform/: no backend, base/, game folder, app/ or server/"},
    {Layer::sdl_backend, layers(Layer::engine, Layer::sdl_backend, Layer::sdl_library),
     "platform/sdl/ includes only the engine, itself, SDL and fontconfig"},
    {Layer::web_backend, layers(Layer::engine, Layer::web_backend, Layer::emscripten),
     "platform/web/ includes only the engine, itself and Emscripten"},
    {Layer::curl_backend, layers(Layer::engine, Layer::curl_backend, Layer::curl_library),
     "platform/curl/ includes only the engine, itself and libcurl"},
    {Layer::base, layers(Layer::engine, Layer::base), "base/ includes only the engine and base/"},
    {Layer::game, layers(Layer::engine, Layer::base, Layer::game),
     "a game folder includes only the engine, base/ and game folders: no app/, backend, server/, tests/, SDL"},
    {Layer::program, layers(Layer::engine, Layer::base, Layer::game, Layer::program, Layer::server),
     "app/ but for the desktop and web programs is in the game's target: no backend, SDL or Emscripten"},
    {Layer::desktop_program,
     layers(Layer::engine, Layer::base, Layer::game, Layer::program, Layer::server, Layer::desktop_program,
            Layer::sdl_backend, Layer::sdl_library, Layer::curl_backend),
     "the desktop program (app/main.cpp, app/desktop.*) includes no web backend"},
    {Layer::web_program,
     layers(Layer::engine, Layer::base, Layer::game, Layer::program, Layer::server, Layer::web_program,
            Layer::web_backend, Layer::emscripten),
     "the web program (app/web_main.cpp) includes no SDL or curl backend"},
    {Layer::server, layers(Layer::engine, Layer::base, Layer::game, Layer::program, Layer::server),
     "server/ runs the game without drawing: no backend, SDL or Emscripten"},
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Layer layer_of_file(const std::string& path) {
  if (starts_with(path, "platform/sdl/")) return Layer::sdl_backend;
  if (starts_with(path, "platform/web/")) return Layer::web_backend;
  if (starts_with(path, "platform/curl/")) return Layer::curl_backend;
  if (starts_with(path, "platform/")) return Layer::engine;
  if (starts_with(path, "base/")) return Layer::base;
  for (const char* game : {"board/", "bombs/", "runend/", "frontend/", "assets/"})
    if (starts_with(path, game)) return Layer::game;
  if (path == "app/main.cpp" || starts_with(path, "app/desktop.")) return Layer::desktop_program;
  if (path == "app/web_main.cpp") return Layer::web_program;
  if (starts_with(path, "app/")) return Layer::program;
  if (starts_with(path, "server/")) return Layer::server;
  if (starts_with(path, "tests/") || starts_with(path, "bench/")) return Layer::tests;
  return Layer::unchecked;
}

Layer layer_of_system_header(const std::string& name) {
  if (starts_with(name, "SDL") || starts_with(name, "fontconfig/")) return Layer::sdl_library;
  if (starts_with(name, "emscripten")) return Layer::emscripten;
  if (starts_with(name, "curl/")) return Layer::curl_library;
  return Layer::unchecked;
}

bool is_source(const fs::path& p) {
  static const std::initializer_list<const char*> kinds = {".h", ".hh", ".hpp", ".inl", ".ipp",
                                                           ".c", ".cc", ".cpp", ".cxx"};
  const std::string ext = p.extension().string();
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return ext == k; });
}

bool skipped_folder(const fs::path& rel) {
  const std::string name = rel.filename().string();
  const bool top = rel.parent_path().empty();
  return starts_with(name, ".") || name == "node_modules" || (top && starts_with(name, "build"));
}

// The file at `p` as a path from the root, when it is a file inside the root.
bool inside(const fs::path& root, const fs::path& p, std::string& rel) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return false;
  const fs::path r = p.lexically_normal().lexically_relative(root);
  if (r.empty() || starts_with(r.generic_string(), "..")) return false;
  rel = r.generic_string();
  return true;
}

// The name between the quotes or angles of an #include line, or false for any other line.
bool parse_include(const std::string& line, std::string& name, bool& angled) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
  angled = line[i] == '<';
  const std::size_t end = line.find(angled ? '>' : '"', i + 1);
  if (end == std::string::npos) return false;
  name = line.substr(i + 1, end - i - 1);
  return true;
}

// Where the compiler finds the include: beside the file (quotes only), then from the root; a name found
// in neither is a system header when angled and a path from the root when quoted (a file not yet there).
struct Resolved {
  std::string path;
  Layer layer;
};
Resolved resolve(const fs::path& root, const std::string& file, const std::string& name, bool angled) {
  std::string rel;
  if (!angled && inside(root, root / fs::path(file).parent_path() / name, rel)) return {rel, layer_of_file(rel)};
  if (inside(root, root / name, rel)) return {rel, layer_of_file(rel)};
  if (angled) return {name, layer_of_system_header(name)};
  const std::string from_root = fs::path(name).lexically_normal().generic_string();
  return {from_root, layer_of_file(from_root)};
}

const Rule* rule_of(Layer layer) {
  for (const Rule& r : kRules)
    if (r.from == layer) return &r;
  return nullptr;
}

bool allowed(const Rule& rule, Layer target) { return target == Layer::unchecked || (rule.may_include & bit(target)); }

void scan_file(const fs::path& root, const std::string& file, IncludeScan& scan) {
  ++scan.files;
  const Rule* rule = rule_of(layer_of_file(file));
  std::ifstream in(root / file, std::ios::binary);
  std::string line, name;
  bool angled = false;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!parse_include(line, name, angled)) continue;
    ++scan.includes;
    const Resolved target = resolve(root, file, name, angled);
    if (rule && !allowed(*rule, target.layer)) scan.faults.push_back({file, n, target.path, rule->says});
  }
}

}  // namespace

IncludeScan scan_includes(const fs::path& root_in) {
  const fs::path root = fs::absolute(root_in).lexically_normal();
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path rel = it->path().lexically_relative(root);
    if (it->is_directory()) {
      if (skipped_folder(rel)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && is_source(rel)) files.push_back(rel.generic_string());
  }
  std::sort(files.begin(), files.end());
  IncludeScan scan;
  for (const std::string& f : files) scan_file(root, f, scan);
  return scan;
}

std::string describe(const LayerFault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + " includes " + fault.included + ": " + fault.rule;
}

}  // namespace vk::testing
