#pragma once
// The game in a real window on its own virtual X server, as a player sees it: a screenshot at a
// given time, optionally after a real mouse click through X (xdotool); and the colour checks of
// the buttons those tests look for.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace e2e {

inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct WindowedRun {
  std::filesystem::path dir;  // the run's script and NAME.png go here
  std::string name;
  std::filesystem::path dataDir;   // --data-dir
  double shotAt = 3;               // seconds of play before the screenshot; the game then quits
  int width = 1280, height = 720;  // the window, and the X server of the same size
  double clickAt = 0;  // > 0: seconds after the window has appeared (a busy machine can take
                       // seconds to open it) to click the left button at (clickX, clickY)
  int clickX = 0, clickY = 0;
  // When set, the click is repeated a second apart until the game's log shows this text: on a
  // busy machine the first click can come before the control takes input.
  std::string clickUntilLog{};
};

// Runs the game through a small shell script; returns its exit code (-1 when it did not exit).
inline int RunWindowed(const WindowedRun& r) {
  const std::filesystem::path script = r.dir / (r.name + ".sh");
  std::ofstream out(script);
  out << "\"" << MR_BINARY << "\" --window " << r.width << "x" << r.height << " --data-dir '"
      << r.dataDir.string() << "' --screenshot '" << (r.dir / (r.name + ".png")).string()
      << "' --at " << r.shotAt << " >'" << (r.dir / (r.name + ".log")).string() << "' 2>&1 &\n";
  if (r.clickAt > 0) {
    out << "timeout 30 xdotool search --sync --name 'Mech Rescue' >/dev/null\nsleep " << r.clickAt
        << "\n";
    const std::string click =
        "xdotool mousemove " + std::to_string(r.clickX) + " " + std::to_string(r.clickY) + " click 1";
    if (r.clickUntilLog.empty())
      out << click << "\n";
    else
      out << "for try in 1 2 3 4 5 6 7 8 9 10; do " << click << "; sleep 1; grep -qF '"
          << r.clickUntilLog << "' '" << (r.dir / (r.name + ".log")).string()
          << "' && break; done\n";
  }
  out << "wait $!\n";
  out.close();
  const std::string cmd = "xvfb-run -a -s '-screen 0 " + std::to_string(r.width) + "x" +
                          std::to_string(r.height) + "x24' sh '" + script.string() +
                          "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool Orange(const unsigned char* p) {
  return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80;
}
inline bool Green(const unsigned char* p) {
  return p[1] > 130 && p[0] < 90 && p[2] < 100;
}
inline bool Blue(const unsigned char* p) {
  return p[2] > 160 && p[0] < 100;
}

}  // namespace e2e
