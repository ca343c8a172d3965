#pragma once
// The UI font for the current Dear ImGui context: DejaVu Sans when the system has it, else
// ImGui's own font, loaded large enough to stay sharp when scaled down.
struct ImFont;

namespace fr {

ImFont* LoadUiFont();

}  // namespace fr
