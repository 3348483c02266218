#pragma once
// The main menu's screen element. Its intro fades the actor "logo" in while it
// slides to z = 1.0 and the background goes from black to white, then shows the
// "Main Menu" window. "Play" removes the logo, blackens the background, fades
// the actor "loading" in and sets the logic to loading the game; "Quit" ends
// the program.
#include <optional>
#include <string>

#include "game/base_ui.h"

class ProcessRunner;

class MainMenuUI : public BaseUI {
 public:
  static constexpr float kIntroSeconds = 1.5f;
  static constexpr float kLoadingFadeSeconds = 1.0f;
  static constexpr float kLogoZ = 1.0f;
  static constexpr float kLoadingZ = 2.0f;

  // Starts the intro on the menu view's runner.
  explicit MainMenuUI(ProcessRunner* runner);

  void StartIntro(ProcessRunner* runner);

  HRESULT VRestore() override { return S_OK; }
  // Builds the window while the menu is shown.
  HRESULT VRender(double totalSeconds, float elapsedSeconds) override;
  int VGetDrawOrder() const override { return 1; }
  void VSetDrawOrder(int drawOrder) override {}
  LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }

  bool IsMenuShown() const { return m_showMenu; }

  // The steps of the intro and of "Play".
  bool HideLoading();
  bool FadeLogo(float deltaSeconds, float elapsedSeconds, float progress);
  bool ShowMenu();
  bool StartPlay();
  bool FadeLoading(float deltaSeconds, float elapsedSeconds, float progress);
  bool RequestLevel();
  // What "Play" and "Quit" do, apart from the window that offers them.
  void Play();
  void Quit();

 private:
  // Moves the actor's translation z from where the first call found it (kept in
  // `startZ`) toward `targetZ` by `progress`, sets its mesh's alpha to
  // `progress`, optionally greys the background to `progress`, and tells the
  // scenes. An actor that is gone, or has no transform, is left alone.
  static void Fade(const std::string& actorName, float targetZ, float progress, std::optional<float>& startZ,
                   bool background);

  bool m_showMenu = false;
  ProcessRunner* m_runner;
  // Each fade's z where its first call found its actor.
  std::optional<float> m_logoStartZ;
  std::optional<float> m_loadingStartZ;
};
