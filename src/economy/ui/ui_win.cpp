#include "economy/ui/ui_win.hpp"

namespace vexaroo {

void UiWin::Init(int gold) { _gold = gold; }

}  // namespace vexaroo
