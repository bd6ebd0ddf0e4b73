#include "game/UI/MoneyUI.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "engine/util/MathUtil.h"
#include "game/PC/WallooApp/PayApp.h"

engine::Handle<MoneyUI> MoneyUI::Instance;

namespace {

constexpr std::array<const char*, 11> Suffixes = {"K", "M", "B", "T", "Q", "Qn", "Sx", "Sp", "O", "N", "D"};

} // namespace

void MoneyUI::OnCreate() {
    if (Instance && !Instance.Is(this)) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
}

void MoneyUI::OnStart() {
    // A wallet made after this start is never heard.
    if (PayApp::Instance) PayApp::OnGrandTotalChanged.Add(this, &MoneyUI::OnGrandTotalChanged);
    UpdateText();
}

void MoneyUI::OnDestroy() {
    if (Instance.Is(this)) Instance.Reset();
}

void MoneyUI::OnGrandTotalChanged(float /*newTotal*/) {
    UpdateText();
}

void MoneyUI::UpdateText() {
    engine::Label* label = moneyText.Get();
    if (!label) return;
    int64_t amount = 0;
    // The balance has no bounds and comes from the save file: NaN reads as 0 and anything past the
    // 64-bit range as its nearest end, instead of an undefined conversion.
    if (const PayApp* wallet = PayApp::Instance.Get())
        amount = engine::SaturatingToInt64(wallet->GrandTotal());
    label->text = FormatMoney(amount) + " Ð";
}

std::string MoneyUI::FormatMoney(int64_t value) {
    if (value < 1000) return engine::FormatInteger(value);
    double x = static_cast<double>(value);
    size_t n = 0;
    do {
        x /= 1000.0;
        ++n;
    } while (x >= 1000.0 && n < Suffixes.size());
    // The suffix is chosen before rounding: 999999 shows as 1000.0K.
    return engine::FormatCustom(x, "0.0") + Suffixes[n - 1];
}
