/*
 * Each screen-element entry point calls the matching Scene method once. VRender ignores both of
 * its time arguments, and only the elapsed time reaches Scene::Update.
 */
#include "nodes/screen_element_scene.h"

ScreenElementScene::ScreenElementScene(IRenderer* renderer) : Scene(renderer) {}

HRESULT ScreenElementScene::VRestore() {
  Scene::Restore();
  return S_OK;
}

HRESULT ScreenElementScene::VLoseDevice() {
  Scene::LoseDevice();
  return S_OK;
}

HRESULT ScreenElementScene::VRender(double totalSeconds, float elapsedSeconds) {
  Scene::Render();
  return S_OK;
}

void ScreenElementScene::VUpdate(float elapsedSeconds) { Scene::Update(elapsedSeconds); }

// The by-value pointer is moved on, so no extra reference is taken here, and the result is
// AddNode's own.
bool ScreenElementScene::VAttachChild(ActorId actorId, ComponentTypeId componentId, std::shared_ptr<ISceneNode> node) {
  return Scene::AddNode(actorId, componentId, std::move(node));
}
