// Temporary: definitions still being written. Each is removed as its real one lands.
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Node.h"

#include "engine_appl/actors/Magic.h"
#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/hero/HeroHud.h"
#include "engine_appl/hero/SkillTimers.h"
#include "engine_appl/hero/UltimateEffect.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/OpenScreen.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {
[[noreturn]] void pending(const char* what) {
    std::fprintf(stderr, "not written yet: %s\n", what);
    std::abort();
}
}  // namespace

#define PENDING pending(__func__)

void GameShare::MoveException(XObj&) {
    PENDING;
}
int GameShare::aiMove(XObj&, int, int) {
    PENDING;
}
void GameShare::attacking(XObj&, int) {
    PENDING;
}
bool GameShare::isTrigger(std::span<const int32_t>, int, int) {
    PENDING;
}
bool GameShare::startRun(int, int, int, XObj*) {
    PENDING;
}
void Games::addWord(const std::string&) {
    PENDING;
}
void Games::pauseNpcs(bool) {
    PENDING;
}
void Games::pushScript(int, int, int, XObj*) {
    PENDING;
}
void Games::resumeNpcs(bool) {
    PENDING;
}
std::span<const int32_t> Games::scriptWords(int) const {
    PENDING;
}
void GamesData::ObjDownGoods(const XObj&) {
    PENDING;
}
bool GamesData::Qor_CreatMagic(int, int, int, int, int, XObj*, const SpellSkill*) {
    PENDING;
}
XObj& GamesData::createEnemy(int, int, int, int, int, int) {
    PENDING;
}
void GamesData::resetForMap() {
    PENDING;
}
Magic::~Magic() = default;
void Magic::end() {
    PENDING;
}
void Magic::draw(Ovin::Graphics&, const Rect&) {
    PENDING;
}
void OpenScreen::clear() {
    PENDING;
}
XBuilding::XBuilding(Games* owner) : XObj(owner) {}
void XBuilding::setData(int, int, int, int, bool) {
    PENDING;
}
void XBuilding::draw(Ovin::Graphics&, const Rect&) {
    PENDING;
}
XPet::XPet(Games* owner) : XObj(owner) {}
void XPet::reset() {
    PENDING;
}
void XObj::createSprite(int) {
    PENDING;
}
void XObj::draw(Ovin::Graphics&, const Rect&) {
    PENDING;
}
void XObj::hideEffect(EffectSprite) {
    PENDING;
}
void XObj::hideSprite() {
    PENDING;
}
Point XObj::screenPosition() const {
    PENDING;
}
XPlayer::~XPlayer() = default;
void XPlayer::reset() {
    PENDING;
}
void XPlayer::doKey(int, bool, int) {
    PENDING;
}
int XPlayer::WhirlwindMove(int, int8_t) {
    PENDING;
}
void XPlayer::destory() {
    PENDING;
}
void XPlayer::Collection() {
    PENDING;
}
void XPlayer::addExp(int) {
    PENDING;
}
bool XPlayer::addObj(int, int, int, bool, bool) {
    PENDING;
}
void XPlayer::forgetWordNodes() {
    PENDING;
}
float XPlayer::getTalentEffectValue(int) {
    PENDING;
}
void XPlayer::playerZoomBack() {
    PENDING;
}
void XPlayer::playerZoomOut() {
    PENDING;
}
void XPlayer::setDarkCover(int) {
    PENDING;
}
void XPlayer::setVillage(int) {
    PENDING;
}
int enchantRow(int) {
    PENDING;
}
GameUI::~GameUI() = default;
void GameUI::doKey(int, int) {
    PENDING;
}
void GameUI::onKey(int) {
    PENDING;
}
void GameUI::onRelease(int) {
    PENDING;
}
