#include "game/gui/fix_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"

namespace game {

void FixUI::Init() {
  for (FixPos& p : FixPosList)
    if (p.obj) p.default_z = p.obj->transform().position().z;
  SetFixPosList();
  SetScale();
}

void FixUI::SetFixPosList() {
  const WebMediator::ScreenInfo screen = WebMediator::GetScreenInfo();
  for (const FixPos& p : FixPosList) SetFixPos(p, screen);
}

void FixUI::SetFixPos(const FixPos& fix_pos, const WebMediator::ScreenInfo& screen) {
  // A template entry without its object or camera is skipped, not followed into a crash.
  if (!target || !fix_pos.obj) return;
  // Camera screen space: origin bottom-left.
  const engine::Vector3 point{screen.Xper + screen.Width * fix_pos.posx, screen.Yper + screen.Height * fix_pos.posy, 0};
  const engine::Vector3 q = target->ScreenToWorld(point);
  fix_pos.obj->transform().SetPosition({q.x, q.y, fix_pos.default_z});
}

void FixUI::SetScale() {
  // The raw screen shape, not the portrait one: a landscape screen is wide enough. A camera that
  // keeps its width on a taller screen has already shrunk the world by the rest.
  float s = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  if (target) s = std::max(s, target->min_aspect);
  for (const FixScale& entry : FixScaleList) {
    const float r = entry.ReferenceResultion.x / entry.ReferenceResultion.y;
    const float k = s > r ? 1 : s / r;
    for (engine::GameObject* obj : entry.ObjList)
      if (obj) obj->transform().local_scale = {k, k, 1};
  }
}

void FixUI::OnFrame() {
  SetFixPosList();
  SetScale();
}

}  // namespace game
