#pragma once
#include <string>

namespace frontend {

// Makes the process's headless OpenGL ES 3.0 context current: an EGL context without a surface (drawing goes
// to framebuffer objects), made at the first call and kept until the process ends, so pictures after the
// first cost no driver start and the driver (Mesa's llvmpipe when there is no GPU) is loaded once. Needs no
// display and no SDL window. False with `error` when no such context can be had.
bool MakeHeadlessGlCurrent(std::string& error);

} // namespace frontend
