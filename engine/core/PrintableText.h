#pragma once
// Outside text quoted in a log line or an error message: control bytes become \xNN, so a
// binary file or a hostile answer cannot break the line or steer a terminal.
#include <string>
#include <string_view>

namespace engine {

std::string PrintableText(std::string_view text);

}  // namespace engine
