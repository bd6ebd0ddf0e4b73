// The live chat feed of the post panel: random waits that shorten with more viewers, a message per wait
// made more likely by viewers, and now and then a burst on a busy video. Newest message on top.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "game/PC/VidnookApp/ChatLineDatabase.h"
#include "game/PC/VidnookApp/PostPanelController.h"

namespace {

constexpr const char* NoDatabaseLine = "System: Chat database not configured.";

// Viewers at which the wait stops shortening, and below which a wait may end without a message.
constexpr float BusyViewers = 5000.0f;
constexpr float ChattyViewers = 40.0f;
constexpr int BurstMinViewers = 101;
constexpr float BurstChance = 0.2f;

const std::string& Pick(const std::vector<std::string>& items) {
    const int count = static_cast<int>(items.size());
    const int index = std::clamp(engine::Random::Range(0, count), 0, count - 1);
    return items[static_cast<size_t>(index)];
}

} // namespace

engine::Routine PostPanelController::SpawnChat() {
    while (isPlaying) {
        const float viewers = static_cast<float>(lastViewCount);
        const float wait =
            engine::Random::Range(0.7f, 1.3f) * (4.0f - 3.2f * engine::Clamp01(viewers / BusyViewers));
        co_await engine::WaitSeconds(wait);
        if (!isPlaying || !panelVisible || lastViewCount <= 0) continue;

        int messages = 1;
        bool burst = false;
        if (lastViewCount >= BurstMinViewers && engine::Random::Value() < BurstChance) {
            burst = true;
            messages = engine::Random::Range(2, 5);
        }
        for (int i = 0; i < messages; ++i) {
            // A burst runs to its end even if the panel is hidden meanwhile.
            const float chance = engine::Clamp01(static_cast<float>(lastViewCount) / ChattyViewers);
            if (engine::Random::Value() < chance) MakeChatMessage();
            if (burst && i < messages - 1) co_await engine::WaitSeconds(engine::Random::Range(0.1f, 0.4f));
        }

        engine::RectTransform* content = chatContent.Get();
        if (!content) continue;
        for (engine::SceneObject* o = &content->Owner(); o; o = o->Parent()) {
            if (auto* layout = o->GetComponent<engine::VerticalLayoutGroup>()) layout->Rebuild();
        }
        if (engine::ScrollView* scroll = content->Owner().GetComponentInParent<engine::ScrollView>())
            StartRoutine(ScrollToTop(scroll));
    }
}

engine::SceneObject* PostPanelController::OldestChatMessageToReuse(engine::SceneObject& content) const {
    std::size_t alive = 0;
    engine::SceneObject* oldest = nullptr;
    // Newest on top, so the oldest living message is the last one.
    for (engine::SceneObject* child : content.Children()) {
        if (!child->IsAlive()) continue;
        ++alive;
        oldest = child;
    }
    return alive >= MaxChatMessages ? oldest : nullptr;
}

void PostPanelController::MakeChatMessage() {
    engine::RectTransform* content = chatContent.Get();
    if (!content || !chatMessagePrefab) return;
    engine::SceneObject* parent = &content->Owner();
    engine::SceneObject* message = OldestChatMessageToReuse(*parent);
    const bool reused = message != nullptr;
    if (!message) message = Owner().GetWorld().Instantiate(chatMessagePrefab, parent);
    if (!message) return;
    ++chatLinesPosted;
    if (message->Parent() != parent) message->SetParent(parent);
    if (auto* label = message->GetComponent<engine::Label>()) {
        label->text = GetRandomChatLine();
        // A long line wraps: the message grows to its text so the list does not overlap.
        if (auto* rect = message->GetComponent<engine::RectTransform>()) {
            if (!reused) chatMessageHeight = rect->sizeDelta.y;
            if (reused && chatMessageHeight >= 0.0f) rect->sizeDelta.y = chatMessageHeight;
            label->ForceRebuild();
            rect->sizeDelta.y = std::max(rect->sizeDelta.y, label->TextSize().y);
        }
    }
    message->SetAsFirstSibling();
}

std::string PostPanelController::GetRandomChatLine() const {
    const ChatLineDatabase* db = chatDatabase.get();
    if (!db || db->userNames.empty() || db->chatSamples.empty()) return NoDatabaseLine;
    const std::string& name = Pick(db->userNames);
    return name + ": " + Pick(db->chatSamples);
}

engine::Routine PostPanelController::ScrollToTop(engine::Handle<engine::ScrollView> scrollView) {
    co_await engine::WaitEndOfFrame{};
    if (engine::ScrollView* view = scrollView.Get()) view->SetVerticalNormalizedPosition(1.0f);
}
