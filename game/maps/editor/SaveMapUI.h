#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The editor's save and load panel: fifty slot buttons, each with its block count, a marker on
// the chosen slot, confirmations before saving and loading, and a button that plays the
// chosen slot in the play scene. It loads slot 0 when the editor opens.
class SaveMapUI : public BaseSingleton<SaveMapUI> {
public:
    const char* TypeName() const override { return "SaveMapUI"; }

    static constexpr int MAX_MAP = 50;
    static constexpr const char* mapButtonPath = "CreateMap/MapButton";

    engine::Color emptyMapButtonColor{0.23f, 0.29f, 0.38f, 1};
    engine::Ref<engine::GameObject> saveMapPanel;
    std::vector<engine::Ref<engine::Button>> mapButtons;
    engine::Ref<engine::GameObject> selectingMapMark;
    engine::Ref<engine::Text> currenMapText;
    int selectingMapIndex = 0;
    int loadingMapIndex = 0;
    engine::Ref<engine::GameObject> AcceptSavePanel, AcceptLoadPanel;
    engine::Ref<engine::Text> SaveText, LoadText;

    void OnButtonSelectMap(int index);
    void OnButtonSaveMap();
    void OnButtonLoadMap();
    // Opens the play scene on the chosen slot as it is stored.
    void OnButtonPlayMap();
    void SetBlockSllInButton();

    // Fields: "emptyMapButtonColor", "disableOnStart".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

protected:
    void InitOnAwakeFuction() override;

private:
    engine::GameObject* Find(const char* name) const;
    engine::Text* FindText(const char* name) const;
    void Wire(const char* name, void (SaveMapUI::*action)());
    void CreateMapButtons();
    void ShowSaveQuestion();
    void ShowLoadQuestion();
    void ConfirmSave();
    void ConfirmLoad();
    void HideSaveQuestion();
    void HideLoadQuestion();
    void OpenPanel();
    void ClosePanel();
};
