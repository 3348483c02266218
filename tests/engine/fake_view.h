/*
 * Stands in for an engine view: every call the engine routes to it appends its kind and the view's
 * name to a log the test owns, and selected arguments are kept in public fields. Several views can
 * share one log, so the test sees the order in which the engine visited them.
 */
#pragma once
// A view that writes what is done to it into a shared log ("<what>:<name>") and
// answers messages as the test sets it to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/i_engine_view.h"

class FakeView : public IEngineView {
 public:
  // The log is held by reference, so it must outlive the view.
  FakeView(std::string name, std::vector<std::string>& log, int viewType = kHumanViewType)
      : m_name(std::move(name)), m_log(log), m_viewType(viewType) {}

  HRESULT VRestore() override {
    m_log.push_back("restore:" + m_name);
    return S_OK;
  }
  void VRender(double totalSeconds, float elapsedSeconds) override {
    m_log.push_back("render:" + m_name);
    lastRenderTotal = totalSeconds;
    lastRenderElapsed = elapsedSeconds;
    // Lets a test run its own step in the middle of a render, after the call has been logged.
    if (onRender) onRender();
  }
  HRESULT VLoseDevice() override { return S_OK; }
  int VGetViewType() override { return m_viewType; }
  const std::string& VGetViewName() override { return m_name; }
  // Stays -1 until VAttach assigns an id.
  int VGetViewId() override { return viewId; }
  void VAttach(int id, ActorId actor) override {
    m_log.push_back("attach:" + m_name);
    viewId = id;
    actorId = actor;
  }
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    m_log.push_back("message:" + m_name);
    return answer;
  }
  void VUpdate(float elapsedSeconds) override { m_log.push_back("update:" + m_name); }
  bool VOnLevelLoaded(TiXmlElement* root) override {
    m_log.push_back("level:" + m_name);
    levelRoot = root;
    return true;
  }

  int viewId = -1;
  ActorId actorId = 0;
  LRESULT answer = 0;
  double lastRenderTotal = -1.0;
  float lastRenderElapsed = -1.0f;
  TiXmlElement* levelRoot = nullptr;
  std::function<void()> onRender;

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
  int m_viewType;
};
