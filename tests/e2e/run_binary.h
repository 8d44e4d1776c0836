// Runs the built vulknogg binary and reads what it wrote: exit code, error text, dump lines.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace vk::testing {

struct RunResult {
  int exit_code = -1;
  std::string err;
};

// Runs with SDL's dummy drivers chosen, unless `environment` says otherwise (an `env` prefix).
inline RunResult run_vulknogg(const std::string& args, const std::string& dir,
                              const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
  const std::string err_file = dir + "/stderr.txt";
  const std::string cmd =
      "env " + environment + " " + std::string(VULKNOGG_BINARY) + " " + args + " >" + dir + "/stdout.txt 2>" + err_file;
  const int status = std::system(cmd.c_str());
  RunResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err_file);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

inline std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The text of the first instance of `object` in a dump line, from its "id" to the end of its fields.
inline std::string instance_text(const std::string& line, const std::string& object) {
  const auto at = line.find("\"object\": \"" + object + "\"");
  if (at == std::string::npos) return "";
  const auto end = line.find("}}", at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A number field ("name": value) of a piece of dump text; NaN when absent.
inline double field(const std::string& text, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const auto at = text.find(key);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + key.size(), nullptr);
}

}  // namespace vk::testing
