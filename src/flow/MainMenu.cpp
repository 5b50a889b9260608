/*
 * Runs the main menu: music, a chained entrance animation, the privacy page and the lock on
 * leaving. Start launches the entrance, in which each tween starts the next from its completion
 * callback, and the last one makes the play button usable. click can come before that chain ends,
 * so it leaves a mark in leaving_ which the last callback reads.
 */
#include "flow/MainMenu.h"

#include "flow/MainScene.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTween.h"

REGISTER_COMPONENT(MainMenu);
REGISTER_UI_ACTION(MainMenu, click);
REGISTER_UI_ACTION(MainMenu, OnClickPP);

void MainMenu::Fields(FieldList<MainMenu>& f) {
  f.Add("title", &MainMenu::title)
      .Add("character", &MainMenu::character)
      .Add("button", &MainMenu::button)
      .Add("bgMusicInstance", &MainMenu::bgMusicInstance)
      .Add("privacyPolicy", &MainMenu::privacyPolicy)
      .Add("exit", &MainMenu::exit)
      .Add("ppbutton", &MainMenu::ppbutton)
      .Add("opened", &MainMenu::opened);
}

void MainMenu::Start() {
  if (Camera* camera = Camera::main()) camera->SetAspect(1.7708334f);

  // The old music has to go before bgMusic is set: StopBackgroundMusic destroys whatever bgMusic
  // refers to, which would otherwise be this menu's own music.
  MainScene::StopBackgroundMusic();
  bgMusic = bgMusicInstance;
  if (GameObject* music = bgMusicInstance.get()) music->DontDestroyOnLoad();

  Tween::Move(character.get(), {1, -0.8f, 0}, 1.5f).OnComplete(this, [this] {
    character->GetComponent<Animator>()->SetEnabled(true);
    Tween::MoveLocal(title.get(), {2.5f, 0.36f, 0}, 1).OnComplete(this, [this] {
      TweenAlpha(button->GetComponent<Image>().get(), 1, 0.5f).OnComplete(this, [this] {
        // click does not stop the tweens, so without this test a click during the entrance would
        // be undone here and the play button would come alive again.
        if (leaving_) return;
        button->GetComponent<Animator>()->SetEnabled(true);
        button->GetComponent<Button>()->interactable = true;
      });
    });
  });
  opened = false;
}

void MainMenu::click() {
  leaving_ = true;
  for (GameObject* b : {button.get(), ppbutton.get()}) {
    b->GetComponent<Button>()->interactable = false;
    b->GetComponent<Animator>()->SetEnabled(false);
  }
}

void MainMenu::OnClickPP() {
  opened = !opened;
  privacyPolicy->SetActive(opened);
  for (GameObject* b : {ppbutton.get(), button.get(), exit.get()}) b->SetActive(!opened);
}
