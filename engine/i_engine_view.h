#pragma once
// A view of the game: what the game logic keeps in its view list, what the
// engine renders every frame and offers window input to. The only kind in the
// game is the human view.
#include <list>
#include <memory>
#include <string>

#include "events/id_types.h"
#include "platform/com/hresult.h"
#include "platform/win32/win_types.h"

class TiXmlElement;

class IEngineView {
 public:
  // The view type of a human view.
  static constexpr int kHumanViewType = 0;

  virtual ~IEngineView() = default;

  virtual HRESULT VRestore() = 0;
  virtual void VRender(double totalSeconds, float elapsedSeconds) = 0;
  virtual HRESULT VLoseDevice() = 0;
  virtual int VGetViewType() = 0;
  virtual const std::string& VGetViewName() = 0;
  virtual int VGetViewId() = 0;
  virtual void VAttach(int viewId, ActorId actorId) = 0;
  // Non-zero when the view consumed the message.
  virtual LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void VUpdate(float elapsedSeconds) = 0;
  // A level's actors are built; `root` is the level document's root element and
  // dies with the document when the load returns, so the view must not keep it.
  virtual bool VOnLevelLoaded(TiXmlElement* root) = 0;

  // What the level loaders call on every human view.
  bool OnLevelLoaded(TiXmlElement* root) { return VOnLevelLoaded(root); }
};

// The game logic's views in attach order.
using EngineViewList = std::list<std::shared_ptr<IEngineView>>;
