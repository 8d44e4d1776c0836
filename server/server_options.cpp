// The server's command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "server/http_server.h"

namespace vk::server {
namespace {

// Nine digits at most stay below the limit of an int, so neither the conversion nor the cast can
// overflow. A sign or a space is refused like any other non-digit, and `out` changes only on
// success.
bool whole(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// A folder for the replays' save folders: memory when the machine offers it, else the temporary folder.
std::string default_scratch() {
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  std::error_code ec;
  // The form with an error code reports a missing folder through `ec` instead of throwing.
  const auto tmp = std::filesystem::temp_directory_path(ec);
  return ec ? "/tmp" : tmp.string();
}

}  // namespace

std::string server_usage() {
  return "usage: vulknogg-server --db sqlite:PATH|postgresql://... --listen HOST:PORT [--web DIR]\n"
         "  --db ADDRESS               sqlite:FILE (WAL, one file) or a postgresql:// address\n"
         "  --listen HOST:PORT         where to answer (PORT 0: any free port, printed at start)\n"
         "  --web DIR                  also serve the web build's page from this folder\n"
         "  --threads N                requests (and replays) at once (default: one per core)\n"
         "  --scratch DIR              where replays keep their save folders (default /dev/shm)\n"
         "  --player-posts N           posts a player may make in a minute (default 20)\n"
         "  --address-requests N       requests one address may make in a minute (default 600)\n"
         "  --trust-forwarded-for      take the client's address from X-Forwarded-For (behind a proxy)\n";
}

// Reads from left to right and stops at the first error, when `o` may already be partly filled. A
// repeated option overwrites its earlier value. The caller must look at `help` before using `o`,
// because --help returns true without --db or --listen.
bool parse_server_options(int argc, char** argv, ServerOptions& o, std::string& error, bool& help) {
  help = false;
  // Set before the loop so that --scratch can replace it.
  o.api.scratch_dir = default_scratch();
  bool db_given = false, listen_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop does not
    // read it as an option. In "--db --listen" the address would be "--listen", which the prefix
    // check then refuses.
    const auto value = [&](std::string& out) {
      if (i + 1 >= argc) return error = a + " needs a value", false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      help = true;
      return true;
    } else if (a == "--db") {
      if (!value(o.db)) return false;
      if (o.db.rfind("sqlite:", 0) != 0 && o.db.rfind("postgresql://", 0) != 0 && o.db.rfind("postgres://", 0) != 0)
        return error = "--db takes sqlite:PATH or a postgresql:// address", false;
      db_given = true;
    } else if (a == "--listen") {
      if (!value(v)) return false;
      // The last colon splits host from port because an IPv6 host has colons of its own:
      // "[::1]:8080" gives the host "[::1]" and the port 8080. An empty host, as in ":8080", is
      // refused.
      const auto colon = v.rfind(':');
      if (colon == std::string::npos || colon == 0 || !whole(v.substr(colon + 1), 0, 65535, o.port))
        return error = "--listen takes HOST:PORT, not \"" + v + "\"", false;
      o.host = v.substr(0, colon);
      // Brackets only set an IPv6 address apart from the port, so "[::1]" is kept as "::1".
      if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') o.host = o.host.substr(1, o.host.size() - 2);
      listen_given = true;
    } else if (a == "--web") {
      if (!value(o.web_dir)) return false;
      if (!std::filesystem::is_directory(o.web_dir)) return error = "--web names no folder: " + o.web_dir, false;
    } else if (a == "--scratch") {
      if (!value(o.api.scratch_dir)) return false;
      if (!std::filesystem::is_directory(o.api.scratch_dir))
        return error = "--scratch names no folder: " + o.api.scratch_dir, false;
    } else if (a == "--threads") {
      // A missing value ends here too, and this sentence replaces the one that `value` wrote.
      if (!value(v) || !whole(v, 1, 1024, o.threads)) return error = "--threads takes 1 to 1024", false;
    } else if (a == "--player-posts") {
      if (!value(v) || !whole(v, 1, 1000000, o.api.player_writes_per_minute))
        return error = "--player-posts takes a whole number above 0", false;
    } else if (a == "--address-requests") {
      if (!value(v) || !whole(v, 1, 100000000, o.api.address_requests_per_minute))
        return error = "--address-requests takes a whole number above 0", false;
    } else if (a == "--trust-forwarded-for") {
      o.trust_forwarded_for = true;
    } else {
      return error = "unknown option \"" + a + "\" (see --help)", false;
    }
  }
  // The flags tell whether the options were seen, so a value already in `o` does not count as
  // given.
  if (!db_given || !listen_given) return error = "--db and --listen are needed (see --help)", false;
  return true;
}

}  // namespace vk::server
