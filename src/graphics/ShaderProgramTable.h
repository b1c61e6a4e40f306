#pragma once

#include <string_view>
#include <vector>

namespace halvorn::graphics {

// The attributes (in location order: the first is bound at 0) and the uniforms of a named
// program. Every GLSL source pair in the bundle declares exactly these names.
struct ShaderProgramLayout {
  std::vector<std::string_view> attributes;
  std::vector<std::string_view> uniforms;
};

// The layout of the program `name` (compared exactly); empty lists for a name outside the table.
const ShaderProgramLayout& shaderProgramLayout(std::string_view name);

// Every program name of the table, in table order.
std::vector<std::string_view> shaderProgramNames();

}  // namespace halvorn::graphics
