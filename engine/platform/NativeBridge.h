#pragma once
// The bridge to native classes: static methods called by a class's fully qualified name and a
// method name with string arguments. On a phone these reach platform code; here the stand-ins
// register themselves. A call to something nobody registered is logged and reports false.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NativeBridge {
 public:
  using Method = std::function<void(const std::vector<std::string>& args)>;

  // Returns an id for Unregister. A later registration of the same name takes precedence.
  static int Register(std::string className, std::string method, Method body);
  static void Unregister(int id);
  static bool CallStatic(std::string_view className, std::string_view method,
                         const std::vector<std::string>& args = {});
};

}  // namespace engine
