#pragma once
#include <string>

namespace engine {
class GLView;
}

// Review mode: writes every generated texture of the resource archive, every
// static mesh rendered with its texture, and the fighter in one pose per
// action state, as PNG files into dir. The archive must be open and view's
// context current. Returns the process exit code.
int runGallery(engine::GLView& view, const std::string& dir);
