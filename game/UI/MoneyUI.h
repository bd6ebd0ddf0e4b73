#pragma once
// The room's money label: the wallet's balance in short form ("1.2K Ð"), rewritten whenever the wallet
// announces a new total. It never changes money. One instance; a second removes its own object.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}

class MoneyUI : public engine::Component {
public:
    static engine::Handle<MoneyUI> Instance;

    engine::Handle<engine::Label> moneyText;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateText();
    void OnGrandTotalChanged(float newTotal);
    static std::string FormatMoney(int64_t value);
};
