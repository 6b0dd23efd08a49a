/*
 * Runs a battle in which the hero's shots wear down enemies that come one at a time. The spawner
 * draws the level's queue, and each enemy, once faded out, asks it for the next; an empty queue
 * wins the level, and an enemy at the target loses it. The row of icons follows the queue's order,
 * so one index serves both. The manager must read the stored level in OnCreate, before the
 * spawner's OnStart uses it.
 */
#include "minigames/voice_face_music/battle/battle.h"

#include "core/sound_manager.h"
#include "engine/content/baked.h"
#include "engine/storage/store.h"

namespace Setrin::Minigame::BrainRot {

void EnemyUITracker::CreateIcons(const std::vector<const BrainRotCharacter*>& enemies) {
  ClearIcons();
  for (const BrainRotCharacter* enemy : enemies) {
    EnemyIconHook& hook = Spawn(iconPrefab, *iconContainer);
    // Strengths count from 1 and colours from 0, so strength 3 takes enemyColors[2]; at() throws
    // when there is no such colour.
    hook.backgroundImage->color = enemyColors.at(static_cast<int>(enemy->level) - 1);
    hook.iconImage->sprite = enemy->sprite;
    hook.iconImage->SizeToSprite();
    hook.Owner().name = enemy->id;
    hook.xMarkImage->SetActive(false);
    activeIcons.push_back({hook.Owner(), hook.iconImage, hook.xMarkImage});
  }
}

void EnemyUITracker::ClearIcons() {
  for (EnemyIcon& icon : activeIcons) {
    if (icon.root) icon.root->DestroyNow();
  }
  activeIcons.clear();
}

void EnemyUITracker::MarkEnemyAsDead(int index) {
  // An index without an icon is ignored, so an enemy can fall even when the row does not show it.
  if (index < 0 || index >= Count(activeIcons)) return;
  Image& mark = activeIcons[index].xMarkImage;
  mark.SetActive(true);
  Animate(mark.Owner()).Scale(2.2f, 0.3f).From().Eased(Ease::OutBack);
}

namespace Battle {

// Makes sure that each pool in LoadEnemiesForLevel has someone to draw, as a level of four enemies
// takes one of each strength. The range check comes first because the level is then used as an
// index.
void Validate(const BrainRotCharacterData& cast, const std::string& fileName) {
  std::array<int, 4> counts{};
  for (const BrainRotCharacter& creature : cast.creatures) {
    const int level = static_cast<int>(creature.level);
    if (level < 1 || level > 4)
      throw Baked::Error(fileName, fmt::format("{} has no strength from 1 to 4", creature.id));
    ++counts[level - 1];
  }
  for (int level = 1; level <= 4; ++level) {
    if (counts[level - 1] == 0)
      throw Baked::Error(fileName, fmt::format("nobody has the strength {}", level));
  }
}

void Projectile::OnFrame() {
  Object& self = Owner();
  const float angle = glm::radians(self.Rotation().z);
  // Flies along the object's own up direction: a rotation of 0 degrees gives (0, 1), and 90 gives
  // (-1, 0), to the left.
  self.MoveBy(Vec2(-std::sin(angle), std::cos(angle)) * speed * Time::Delta());
  if (self.WorldPosition().y > kGone) self.Destroy();
}

void Projectile::OnTriggerEnter(Collider& other) {
  auto* enemy = other.Owner().Get<Enemy>();
  // A destroyed shot can still get a callback in the same frame; the doomed check lets it hurt one
  // enemy only.
  if (!enemy || Owner().IsDoomed()) return;
  enemy->TakeDamage(damage);
  Owner().Destroy();
}

// Taken before any hit, so that a flash has the true colour to go back to.
void Enemy::OnCreate() { originalColor = spriteRenderer->color; }

void Enemy::Setup(const BrainRotCharacter& data, Object& targetPoint, float healthByLevel) {
  target = targetPoint;
  // Health must be above zero, since TakeDamage divides by maxHealth to fill the bar.
  maxHealth = currentHealth = healthByLevel;
  spriteRenderer->sprite = data.sprite;
  healthBar->sprite = spriteHealth.at(static_cast<int>(data.level) - 1);
  Owner().name = data.id;
}

void Enemy::OnFrame() {
  if (isDying || !target) return;
  const Vec3 to = target->WorldPosition();
  Owner().SetWorldPosition(MoveTowards(Owner().WorldPosition(), to, moveSpeed * Time::Delta()));
  if (glm::distance(Owner().WorldPosition(), to) < kReach) {
    spawner->manager->LoseGame();
    // Stops later frames from reporting the loss again. dead_ stays false, so a shot can still
    // kill this enemy.
    isDying = true;
  }
}

void Enemy::TakeDamage(float amount) {
  Vibration::Vibrate(50);
  currentHealth -= amount;
  // A shot of 10 against 120 leaves 110, a bar about 0.92 full. The clamp keeps the fill at 0 when
  // damage goes past what is left.
  healthBar->fill = Clamp01(currentHealth / maxHealth);
  FlashRed();
  Particles::Burst(*Owner().Parent(), "battle/hit",
                   Vec2(spriteRenderer->Owner().WorldPosition()) + Vec2(0, -2));
  spawner->manager->kit->soundAll->PlayFxSound(GameManagerBrainRot::kHit, Random::Range(0.9f, 1.12f));
  Animate(*spriteRenderer->Owner().Parent()).Punch({-0.08f, 0.06f}, 0.15f);
  if (currentHealth <= 0) Die();
}

void Enemy::FlashRed() {
  // An earlier flash still running would restore the colour in the middle of the new one.
  flashCoroutine.Stop();
  flashCoroutine = Start(Flash());
}

Routine Enemy::Flash() {
  spriteRenderer->color = Color(1, 0, 0, 1);
  co_await Yielders::Get(kFlashSeconds);
  spriteRenderer->color = originalColor;
}

void Enemy::Die() {
  // Tests dead_ and not isDying, which is also true for an enemy that waits for the first tap or
  // has arrived. Without the test, a second killing hit would start another fade and so call for
  // two enemies.
  if (dead_) return;
  dead_ = isDying = true;
  if (auto* collider = Owner().Get<Collider>()) collider->SetEnabled(false);
  spawner->enemyUITracker->MarkEnemyAsDead(enemyIndex);
  spawner->manager->kit->soundAll->PlayFxSound(GameManagerBrainRot::kPop);
  Particles::Burst(*Owner().Parent(), "battle/poof", Vec2(spriteRenderer->Owner().WorldPosition()));
  Start(FadeOut());
}

Routine Enemy::FadeOut() {
  // A flash left running would put the opaque original colour back during the fade.
  flashCoroutine.Stop();
  const Color from = spriteRenderer->color;
  Animate(*spriteRenderer->Owner().Parent()).Scale(0.6f, kFadeSeconds).Eased(Ease::InBack);
  float elapsed = 0;
  while (true) {
    co_await NextFrame{};
    elapsed += Time::Delta();
    // Alpha falls evenly with time: 0.375 of the 0.75 seconds gives 0.5.
    const Color faded(from.r, from.g, from.b, 1 - Clamp01(elapsed / kFadeSeconds));
    // Its shadow goes with it.
    for (SpriteView* view : Owner().AllBelow<SpriteView>()) view->color.a = faded.a;
    spriteRenderer->color = healthBar->color = bgBar->color = faded;
    if (elapsed >= kFadeSeconds) break;
  }
  // Called only after the fade, so two enemies are never on their way together. After the last one
  // this call wins the level.
  spawner->SpawnNextEnemy(false);
  Owner().Destroy();
}

int EnemySpawner::GetEnemyCountForLevel(int level) { return level < 2 ? 2 : level < 5 ? 3 : 4; }

// Strength 1 has 120 and strength 4 has 210, which is 12 and 21 shots at the default damage of 10.
float EnemySpawner::GetHealthForLevel(int level) { return 120 + (level - 1) * 30.0f; }

void EnemySpawner::OnStart() {
  LoadEnemiesForLevel(manager->currentLevel);
  SpawnNextEnemy(true);
}

// Draws one creature at random from each strength in turn, so the queue runs from weak to strong:
// level 2 has three enemies, of strengths 1, 2 and 3. The lists point into the database, so its
// creatures must stay in place while the battle runs.
void EnemySpawner::LoadEnemiesForLevel(int level) {
  spawnedCharacters.clear();
  enemiesQueue.clear();
  std::array<std::vector<const BrainRotCharacter*>, 4> pools;
  for (const BrainRotCharacter& creature : database->creatures) {
    const int strength = static_cast<int>(creature.level);
    if (strength >= 1 && strength <= 4) pools[strength - 1].push_back(&creature);
  }
  const int count = GetEnemyCountForLevel(level);
  for (int i = 0; i < count; ++i) {
    if (pools[i].empty()) {
      // An empty pool makes the level one enemy shorter. Neither list gets an entry, so icons and
      // enemies still match.
      Log::Warning("No characters found for pool at index {}!", i);
      continue;
    }
    const BrainRotCharacter* chosen = Random::Pick(pools[i]);
    enemiesQueue.push_back(chosen);
    // The queue empties as enemies come, while this list stays whole for the icons.
    spawnedCharacters.push_back(chosen);
  }
  enemyUITracker->CreateIcons(spawnedCharacters);
  enemyIndex = 0;
}

void EnemySpawner::SpawnNextEnemy(bool isFisrtEnemy) {
  if (enemiesQueue.empty()) {
    manager->WinLevel();
    return;
  }
  const BrainRotCharacter& next = *enemiesQueue.front();
  enemiesQueue.pop_front();
  Enemy& enemy = Spawn(enemyPrefab, Owner());
  enemy.Owner().SetWorldPosition(spawnPoint->WorldPosition());
  enemy.spawner = *this;
  enemyNow = enemy;
  enemy.Setup(next, *targetPoint, GetHealthForLevel(static_cast<int>(next.level)));
  // Takes the index before it is raised below, so the first enemy has 0 and crosses off the first
  // icon.
  enemy.enemyIndex = enemyIndex;
  // The first enemy stands still until TapToPlay clears this flag; later ones move at once.
  enemy.isDying = isFisrtEnemy;
  Animate(*enemy.spriteRenderer->Owner().Parent()).Scale(0.2f, 0.35f).From().Eased(Ease::OutBack);
  manager->kit->soundAll->PlayFxSound(next.call);
  ++enemyIndex;
}

void PlayerSkeletonController::OnCreate() {
  skeletonAnimation->completed.Add(*this, [this](const std::string& name) {
    // Only the attack goes back to idle, so the win and lose animations are not replaced when they
    // end.
    if (name == attackAnimation && !isAttacking) skeletonAnimation->Play(idleAnimation, {.loop = true});
  });
}

void PlayerSkeletonController::OnStart() {
  // The key is set on a win alone, so the hint returns in each battle until one is won.
  if (Store::GetInt(GameManagerBrainRot::kTutKey) == 0) {
    manager->isHaveTut = true;
    objTut->SetActive(true);
  }
}

void PlayerSkeletonController::OnFrame() {
  if (!manager->kit->Tapped() || isAttacking) return;
  // The first tap does two things: it fires a shot and, through isStartGame, starts the battle
  // once.
  Attack();
  CheckTut();
  if (!isStartGame) {
    isStartGame = true;
    manager->TapToPlay();
  }
}

void PlayerSkeletonController::Attack() {
  isAttacking = true;
  skeletonAnimation->ClearTracks();
  skeletonAnimation->Play(attackAnimation, {.loop = false, .mix = 0});
  // Placed under the hero's parent, so the shot does not follow the hero's own movement or scale.
  Projectile& shot = Spawn(projectilePrefab, *Owner().Parent());
  shot.Owner().SetWorldPosition(shootPoint->WorldPosition());
  After(0, [this] { isAttacking = false; });
  manager->kit->soundAll->PlayFxSound(GameManagerBrainRot::kShot, Random::Range(0.94f, 1.08f));
}

void PlayerSkeletonController::CheckTut() {
  // isHaveTut stays true after the hint is hidden, because Win needs it to know that the key must
  // be stored.
  if (manager->isHaveTut) objTut->SetActive(false);
}

void PlayerSkeletonController::Win() {
  skeletonAnimation->ClearTracks();
  skeletonAnimation->Play(winAnimation, {.loop = false, .mix = 0});
  if (manager->isHaveTut) Store::SetInt(GameManagerBrainRot::kTutKey, 1);
}

void PlayerSkeletonController::Lose() {
  skeletonAnimation->ClearTracks();
  skeletonAnimation->Play(loseAnimation, {.loop = false, .mix = 0});
}

void GameManagerBrainRot::OnCreate() {
  currentLevel = Store::GetIndex(kLevelKey, kMostLevels);
  // Levels are stored from 0 and shown from 1.
  txtLevel->text = fmt::format("LEVEL {}", currentLevel + 1);
}

void GameManagerBrainRot::TapToPlay() {
  SoundManager::Instance()->PlaySoundButton();
  if (enemySpawner->enemyNow) enemySpawner->enemyNow->isDying = false;
  btnTapToPlay->SetActive(false);
}

void GameManagerBrainRot::WinLevel() {
  // When the kit turns the win down, neither the animation nor the stored level changes.
  if (!kit->Win(1.5f)) return;
  playerSkeletonController->Win();
  Store::SetInt(kLevelKey, currentLevel + 1);
}

void GameManagerBrainRot::LoseGame() {
  // A loss leaves the stored level as it is, so the next battle is at the same level.
  if (!kit->Lose(1)) return;
  playerSkeletonController->Lose();
  kit->soundAll->PlayFxSound(kLoss);
}

}  // namespace Battle
}  // namespace Setrin::Minigame::BrainRot
