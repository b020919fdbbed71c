/*
 * Runs the hand-pointer lessons on an overlay panel that holds a dark backdrop, two hands and
 * copies of a few real buttons. InitStartTutorial makes the first copies in a routine and then
 * hides the overlay or starts a waiting bomb lesson; the skill lessons come in through
 * OfferFirstUse. A lesson goes through Begin, which clears what an earlier one left, counts the
 * new one and shows the panel, then places the hand and waits for a copied button or a press
 * anywhere. DisableTutorial ends it and hides the panel. Routines must be started after Begin,
 * because Begin stops the running ones.
 */
#include "game/ui/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/SkillButton.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/CruiseMissileManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/TutorialPointer.h"
#include "game/ui/UIManager.h"
#include "game/world/BlockBase.h"
#include "game/world/GroundLayer.h"

ENGINE_REGISTER_COMPONENT(TutorialManager, "TutorialManager")

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kC4MarkerPath = "UIResources/C4Bomb";

// Where the hand's fingertip sits beside what it points at, in pixels.
constexpr Vec2 kBesideButton{20, 0};
constexpr Vec2 kBesideC4Marker{10, -7};
constexpr Vec2 kBesideDetonator{5, -3};

// The C4 lesson looks for buildings this far from the camera, and a second one this far from
// the first within this radius.
constexpr float kC4Nearest = 7, kC4Farthest = 20, kC4Height = 20;
constexpr float kC4SecondRadius = 10, kC4SecondApart = 4;

// Looks an element up by name under the in-game interface, giving null when there is no UIManager.
// ButtonOf and Show accept that null, so a lesson goes on without the element.
GameObject* InGameElement(const char* name) {
    UIManager* ui = UIManager::instance();
    return ui ? HelperFuction::FindFirstChildWithName(ui->gameObject(), name) : nullptr;
}

engine::Button* ButtonOf(GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A copy of an in-game button on the dark panel, named so that it is told from the real one.
engine::Button* CopyButton(engine::Button* real, GameObject* panel, const char* name) {
    engine::Button* copy = HelperFuction::CloneButton(real, panel);
    if (!copy) return nullptr;
    copy->gameObject()->SetName(name);
    // The copy stays hidden until its step of a lesson shows it, so that only the button to be
    // pressed next stands on the dark panel.
    copy->gameObject()->SetActive(false);
    return copy;
}

// Interface objects have their positions in screen pixels, so unlike the building blocks they need
// no camera conversion.
Vec2 ScreenOf(const GameObject& object) {
    return object.position().xy();
}

// The first building block found by `colliders` whose distance from `from` lies in (min, max).
BlockBase* FirstBlockBetween(const std::vector<engine::Collider2D*>& colliders, Vec2 from,
                             float min, float max) {
    for (engine::Collider2D* c : colliders) {
        auto* block = c->gameObject()->GetComponent<BlockBase>();
        float d = Vec2::Distance(from, c->gameObject()->position().xy());
        // Both limits are exclusive, and the first match in the order of the list wins, not the
        // nearest one. Colliders without a BlockBase are passed over.
        if (block && d > min && d < max) return block;
    }
    return nullptr;
}

}  // namespace

void TutorialManager::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    BaseSingleton::Read(fields, ctx);
    engine::FieldReader(fields, ctx).Read("missilePathPos", missilePathPos);
}

const std::vector<const char*>& TutorialManager::StoredKeys() {
    static const std::vector<const char*> keys = {
        kTutorialCompleteKey,      "GBU57Tutorial",           "CruiseMissileActiveFirstTime",
        "C4ActiveFirstTime",       "TeleportActiveFirstTime", "A10WarthogActiveFirstTime",
        "MeteoriteActiveFirstTime"};
    return keys;
}

bool TutorialManager::IsCompleteAllTutorial() {
    // The counter goes up when a lesson begins, so with a last number of 5 a count of 5 still
    // gives false and the sixth start gives true.
    return engine::SettingsStore::Main().GetInt(kTutorialCompleteKey) > kLastTutorial;
}

void TutorialManager::IncreaseTutorialComplete() {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetInt(kTutorialCompleteKey, store.GetInt(kTutorialCompleteKey) + 1);
}

// Stores the key before it looks for the panel, so a first use without a panel also uses up the
// offer and the lesson won't come later. A skill that is already active leaves the key alone, and
// the offer stays open.
void TutorialManager::OfferFirstUse(const char* key, bool skillActive,
                                    void (TutorialManager::*lesson)()) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    if (skillActive || store.HasKey(key)) return;
    store.SetInt(key, 1);
    if (TutorialManager* tutorial = instance()) (tutorial->*lesson)();
}

void TutorialManager::InitOnAwakeFuction() {
    GameObject* root = gameObject();
    darkPanel_ = HelperFuction::FindFirstChildWithName(root, "darkPanel");
    handT_ = HelperFuction::FindFirstChildWithName(root, "handT");
    handImage_ = HelperFuction::FindFirstChildWithName(root, "handImage");
    handTBackUp_ = HelperFuction::FindFirstChildWithName(root, "handTBackUp");
    handImageBackUp_ = HelperFuction::FindFirstChildWithName(root, "handImageBackUp");
}

void TutorialManager::InitStartTutorial() {
    StartRoutine(InitStartTutorialAuto());
}

// The lesson buttons are copies of the real ones, made once the interface has laid itself out;
// the bomb tab's panel is opened for a moment so that its buttons have their places.
engine::Routine TutorialManager::InitStartTutorialAuto() {
    // The overlay has to stay active through these waits; it is hidden only at the end of the
    // routine.
    co_await engine::WaitSeconds(0.02f);
    if (engine::Button* copy = CopyButton(ButtonOf(InGameElement("CaterogyExplosives")),
                                          darkPanel_.get(), "CaterogyExplosivesFake")) {
        copy->onClick().AddListener([this] { OnButtonCaterogyExplosivesFake(); });
        CaterogyExplosivesFake = copy;
    }
    engine::Ref<GameObject> bombTab = InGameElement("tag_bomb_skill_bt");
    Show(bombTab.get(), true);
    co_await engine::WaitSeconds(0.05f);
    GameObject* gbu57 = InGameElement("GBU57SkillButton");
    auto* skill = gbu57 ? gbu57->GetComponent<SkillButton>() : nullptr;
    engine::Button* real = ButtonOf(gbu57);
    if (engine::Button* copy = CopyButton(real, darkPanel_.get(), "GBU57SkillButtonFake");
        copy && skill) {
        // The listener holds the real button through a Ref and resolves it when the copy is
        // pressed, since that happens long after this routine has finished.
        copy->onClick().AddListener(
            [this, id = skill->skillID(), realRef = engine::Ref<engine::Button>(real)] {
                OnButtonGBU57SkillButtonFake(id, realRef.get());
            });
        GBU57SkillButtonFake = copy;
    }
    Show(bombTab.get(), false);
    // Set only after both copies have been tried, as GBU57Tutorial takes this flag to mean that it
    // can use them.
    setUpDone_ = true;
    if (bombLessonWaiting_)
        GBU57Tutorial();
    else
        gameObject()->SetActive(false);
}

void TutorialManager::Begin(const char* name) {
    // Only a script can start a lesson over an unfinished one; it starts on a clean overlay.
    StopAllRoutines();
    for (const auto& copy : {CaterogyExplosivesFake, GBU57SkillButtonFake, fakeSkillButton})
        if (engine::Button* c = copy.get()) Show(c->gameObject(), false);
    for (const auto& marker : fakeBombHolder) Show(marker.get(), false);
    // DisableTutorial resets the name and step and deactivates the object, so the assignments and
    // the activation below must come after it. The count goes up here, at the start, so a lesson
    // that gives up early is counted as well.
    DisableTutorial();
    IncreaseTutorialComplete();
    shown_ = name;
    step_ = 1;
    gameObject()->SetActive(true);
    Show(darkPanel_.get(), true);
}

// Puts a hand at a screen point and starts its picture tapping. The hand keeps its own z, and
// HandClickAuto drops an earlier tapping loop, so calling this again for the next step is enough
// to move the pointer on.
void TutorialManager::PointAt(GameObject* hand, GameObject* picture, Vec2 screen) {
    if (!hand) return;
    hand->SetActive(true);
    hand->SetPosition({screen.x, screen.y, hand->position().z});
    TutorialPointer::HandClickAuto(picture);
}

Vec2 TutorialManager::ScreenCentre() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    // The camera's own position projects to the middle of its view. Without a main camera the
    // result is the zero point.
    return camera->WorldToScreenPoint(camera->gameObject()->position()).xy();
}

// Ends whatever is on screen, and is also used by Begin to get a clean start. Tapping is a tween
// on the picture while travel is a tween on the hand, so both objects have to be cleared. The C4
// markers and button copies are not hidden here; the lessons or Begin do that.
void TutorialManager::DisableTutorial() {
    for (const auto& picture : {handImage_, handImageBackUp_})
        TutorialPointer::StopHandClick(picture.get());
    for (const auto& hand : {handT_, handTBackUp_})
        if (GameObject* h = hand.get()) {
            engine::Tweens::KillAll(h);
            h->SetActive(false);
        }
    shown_ = "none";
    step_ = 0;
    gameObject()->SetActive(false);
}

// Looks for a press once a frame and then runs the action a single time. A lesson that needs a
// further press has to start the routine again.
engine::Routine TutorialManager::WailClickMouse(std::function<void()> action) {
    const engine::Input& input = engine::Engine::Get().input();
    while (!input.PointerPressed()) co_await engine::NextFrame();
    action();
}

// The only lesson that can be asked for before the copies exist. In that case it just leaves a
// note, and InitStartTutorialAuto calls it again when the set-up is done.
void TutorialManager::GBU57Tutorial() {
    if (!setUpDone_) {
        bombLessonWaiting_ = true;
        return;
    }
    Begin("GBU57Tutorial");
    engine::Button* tab = CaterogyExplosivesFake.get();
    if (!tab) return;
    Show(tab->gameObject(), true);
    PointAt(handT_.get(), handImage_.get(), ScreenOf(*tab->gameObject()) + kBesideButton);
}

// Second step of the bomb lesson: the copy of the tab stands in for the real one, so the tag is
// changed here by hand, and the hand moves on to the copy of the bomb button.
void TutorialManager::OnButtonCaterogyExplosivesFake() {
    engine::Button* tab = CaterogyExplosivesFake.get();
    if (!tab) return;
    Show(tab->gameObject(), false);
    if (TagSkillManager* tags = TagSkillManager::instance())
        tags->OnButtonChangerTag(tab->gameObject()->GetSiblingIndex());
    Advance();
    if (engine::Button* bomb = GBU57SkillButtonFake.get()) {
        Show(bomb->gameObject(), true);
        PointAt(handT_.get(), handImage_.get(), ScreenOf(*bomb->gameObject()) + kBesideButton);
    }
}

// Third step of the bomb lesson: selects the real skill through TagSkillManager, then lets the
// next press anywhere end the lesson.
void TutorialManager::OnButtonGBU57SkillButtonFake(SkillID skillID, engine::Button* realButton) {
    if (engine::Button* bomb = GBU57SkillButtonFake.get()) Show(bomb->gameObject(), false);
    if (TagSkillManager* tags = TagSkillManager::instance())
        tags->OnButtonSelectSkill(skillID, realButton);
    Advance();
    // Anywhere near the middle will do for the bomb: the hand shows the player the town.
    bool left = HelperFuction::TrueOrFasle();
    bool down = HelperFuction::TrueOrFasle();
    // The two coin tosses pick a side and these ranges pick the distance. With the middle at (640,
    // 360), left, up, 50 and 15, the hand lands at (590, 375).
    float dx = engine::Random::Range(40.0f, 60.0f);
    float dy = engine::Random::Range(10.0f, 20.0f);
    Vec2 middle = darkPanel_ ? ScreenOf(*darkPanel_) : ScreenCentre();
    PointAt(handT_.get(), handImage_.get(), middle + Vec2{left ? -dx : dx, down ? -dy : dy});
    StartRoutine(WailClickMouse([this] { DisableTutorial(); }));
}

// The hand traces the route and the missile manager draws the same points as a line. The line
// belongs to that manager, so DisableTutorial doesn't remove it and the closing press has to clear
// it separately.
void TutorialManager::CruiseMissileTutorial() {
    Begin("CruiseMissileTutorial");
    Show(handT_.get(), true);
    TutorialPointer::StopHandClick(handImage_.get());
    path.clear();
    for (Vec2 p : missilePathPos) path.push_back({p.x, p.y, 0});
    if (CruiseMissileManager* missile = CruiseMissileManager::instance())
        missile->DrawPathLine(path);
    StartRoutine(TutorialPointer::FollowPath(handT_, path));
    StartRoutine(WailClickMouse([this] {
        DisableTutorial();
        if (CruiseMissileManager* missile = CruiseMissileManager::instance())
            missile->ClearPathLine();
    }));
}

// Marks up to two building blocks, waits for a press to put charges there, and then has the player
// press a copy of the skill button that fires the real detonator. The flow goes on in
// PlaceC4Charges and ends in OnButtonC4Fake.
void TutorialManager::C4BombTutorial() {
    Begin("C4BombTutorial");
    GameObject* trigger = InGameElement("TriggerC4Button");
    triggerC4Button_ = ButtonOf(trigger);
    if (engine::Button* copy = CopyButton(ButtonOf(InGameElement("C4SkillButton")),
                                          darkPanel_.get(), "fakeSkillButton")) {
        // The copy wears the detonator's icon: the lesson ends by pressing it.
        GameObject* icon = HelperFuction::FindFirstChildWithName(copy->gameObject(), "Icon");
        GameObject* triggerIcon =
            trigger ? HelperFuction::FindFirstChildWithName(trigger, "Icon") : nullptr;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        auto* triggerImage = triggerIcon ? triggerIcon->GetComponent<engine::Image>() : nullptr;
        if (image && triggerImage) image->SetSprite(triggerImage->sprite());
        auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
        auto* triggerRect =
            triggerIcon ? triggerIcon->GetComponent<engine::RectTransform>() : nullptr;
        // The size is taken over along with the sprite, so that the borrowed icon has the
        // detonator's proportions and not those of the skill's own icon.
        if (rect && triggerRect) rect->SetSizeDelta(triggerRect->sizeDelta());
        copy->onClick().AddListener([this] { OnButtonC4Fake(); });
        fakeSkillButton = copy;
    }
    for (auto& marker : fakeBombHolder) {
        marker = engine::Instantiate(kC4MarkerPath, gameObject());
        Show(marker.get(), false);
    }

    engine::Camera* camera = engine::Camera::main();
    CameraManager* cameras = CameraManager::instance();
    // Without a camera or a suitable first block there is nothing to point at, so the overlay is
    // closed again. Begin has already counted the lesson by then.
    if (!camera || !cameras) return DisableTutorial();
    Vec2 centre = camera->gameObject()->position().xy();
    float ground = GroundLayer::GetGroundYPos();
    int blocks = TagAndLayerHolder::GetBuildingBlockLayer();
    BlockBase* first = FirstBlockBetween(
        engine::Physics2D::OverlapAreaAll(
            {cameras->GetLeftPosButOriginalSize().x, ground},
            {cameras->GetRightPosButOriginalSize().x, ground + kC4Height}, blocks),
        centre, kC4Nearest, kC4Farthest);
    if (!first) return DisableTutorial();
    Vec2 firstAt = first->gameObject()->position().xy();
    // The minimum of 4 also rules out the first block itself, which is at distance 0. The upper
    // limit is 1 above the search radius because the circle finds colliders that merely touch it,
    // while the distance is measured to the block's position, which may lie a little further out.
    BlockBase* second =
        FirstBlockBetween(engine::Physics2D::OverlapCircleAll(firstAt, kC4SecondRadius, blocks),
                          firstAt, kC4SecondApart, kC4SecondRadius + 1);
    BlockBase* spots[2] = {first, second};
    GameObject* hands[2] = {handT_.get(), handTBackUp_.get()};
    GameObject* pictures[2] = {handImage_.get(), handImageBackUp_.get()};
    for (int i = 0; i < 2; ++i) {
        GameObject* marker = fakeBombHolder[i].get();
        // A spot without a block keeps its marker inactive, which is how PlaceC4Charges knows to
        // place no charge for it.
        if (!spots[i] || !marker) continue;
        Vec2 screen = camera->WorldToScreenPoint(spots[i]->gameObject()->position()).xy();
        marker->SetPosition({screen.x, screen.y, marker->position().z});
        marker->SetActive(true);
        PointAt(hands[i], pictures[i], screen + kBesideC4Marker);
        if (hands[i]) hands[i]->SetAsLastSibling();
    }
    StartRoutine(WailClickMouse([this] { PlaceC4Charges(); }));
}

// Turns the marked spots into real charges and moves the lesson on to the detonator. A charge goes
// to the world point under the hand, not under the marker: for a block at screen (500, 300) the
// hand stands at (510, 293), and that point is used.
void TutorialManager::PlaceC4Charges() {
    engine::Camera* camera = engine::Camera::main();
    C4Manager* c4 = C4Manager::instance();
    GameObject* hands[2] = {handT_.get(), handTBackUp_.get()};
    for (int i = 0; i < 2; ++i) {
        GameObject* marker = fakeBombHolder[i].get();
        if (marker && marker->activeSelf() && hands[i] && camera && c4)
            c4->SetTimeBomb(camera->ScreenToWorldPoint(hands[i]->position()).xy());
        // The marker may be hidden only after the test above, which reads its active state to tell
        // whether the spot was filled.
        Show(marker, false);
    }
    TutorialPointer::StopHandClick(handImageBackUp_.get());
    Show(handTBackUp_.get(), false);
    Advance();
    if (engine::Button* copy = fakeSkillButton.get()) {
        Show(copy->gameObject(), true);
        PointAt(handT_.get(), handImage_.get(), ScreenOf(*copy->gameObject()) + kBesideDetonator);
    }
}

// Presses the real detonator in code, so the charges go through the same listeners as in normal
// play, and then closes the lesson.
void TutorialManager::OnButtonC4Fake() {
    if (engine::Button* trigger = triggerC4Button_.get()) trigger->Invoke();
    if (engine::Button* copy = fakeSkillButton.get()) Show(copy->gameObject(), false);
    TutorialPointer::StopHandClick(handImage_.get());
    DisableTutorial();
}

// Shared by the lessons whose hand shows a gesture around the middle of the screen. The caller
// creates the demonstration beforehand, but it is started only after Begin, which would otherwise
// stop it.
void TutorialManager::RunCentreLesson(const char* name, engine::Routine demonstration) {
    Begin(name);
    Show(handT_.get(), true);
    StartRoutine(std::move(demonstration));
    StartRoutine(WailClickMouse([this] {
        DisableTutorial();
        // The demonstrations loop for as long as the hand exists, so hiding the overlay is paired
        // with stopping them.
        StopAllRoutines();
    }));
}

// With the centre at (640, 360) the hand taps at (360, 320) and then at (870, 590), one point for
// each end of the gate.
void TutorialManager::TeleportGateTutorial() {
    Vec2 m = ScreenCentre();
    RunCentreLesson(
        "TeleportGateTutorial",
        TutorialPointer::Click2Pos(handT_, handImage_, m + Vec2{-280, -40}, m + Vec2{230, 230}));
}

// With the centre at (640, 360) the hand drags from (790, 660) down to the left, to (340, 300).
void TutorialManager::A10WarthogTutorial() {
    Vec2 m = ScreenCentre();
    RunCentreLesson(
        "A10WarthogTutorial",
        TutorialPointer::Drag2Pos(handT_, handImage_, m + Vec2{150, 300}, m + Vec2{-300, -60}));
}

// The A10 stroke mirrored left to right: with the centre at (640, 360) it runs from (490, 660) to
// (940, 300).
void TutorialManager::MeteorTutorial() {
    Vec2 m = ScreenCentre();
    RunCentreLesson(
        "MeteorTutorial",
        TutorialPointer::Drag2Pos(handT_, handImage_, m + Vec2{-150, 300}, m + Vec2{300, -60}));
}
