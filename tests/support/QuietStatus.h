// A status box that shows nothing (only for test programs that link the catalogue).
#pragma once
#include "launcher/catalogue/StatusBox.h"

class QuietStatus final : public StatusBox {
public:
    void show(const char*) override {}
};
