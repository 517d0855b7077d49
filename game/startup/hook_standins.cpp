/*
 * Hands out one shared floating-text object, created on first use.
 */
#include "game/startup/hook_standins.h"

NoHudFloatingTexts& NoHudFloatingTexts::Instance() {
    static NoHudFloatingTexts instance;
    return instance;
}
