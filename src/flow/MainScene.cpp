/*
 * Keeps one background music object alive across scenes, with Awake destroying the old one and
 * Start storing the new.
 */
#include "flow/MainScene.h"

#include "flow/MainMenu.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(MainScene);

void MainScene::Fields(FieldList<MainScene>& f) { f.Add("bgMusicInstance", &MainScene::bgMusicInstance); }

void MainScene::StopBackgroundMusic() {
  auto stop = [](Ref<GameObject>& music) {
    if (GameObject* playing = music.get()) GameObject::Destroy(playing);
    music = nullptr;
  };
  stop(BgMusic);
  stop(MainMenu::bgMusic);
}

// Must come before Start fills BgMusic, or the scene would destroy its own music.
void MainScene::Awake() { StopBackgroundMusic(); }

void MainScene::Start() {
  BgMusic = bgMusicInstance;
  if (GameObject* music = bgMusicInstance.get()) music->DontDestroyOnLoad();
}
