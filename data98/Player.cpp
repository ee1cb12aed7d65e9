/*
 * A player keeps a reference to its file and allocates its own info and stats blocks when
 * constructed; load, save and insert return 1, setValue returns 101 and setText 100.
 */
#include "Player.h"

Player::Player(PlayerFile& file)
    : m_file(file), m_info(makeTracked<PlayerInfo>(GM_HERE)), m_stats(makeTracked<PlayerStats>(GM_HERE))
{
}
int Player::load() { return 1; }
int Player::save() { return 1; }
int Player::insert() { return 1; }
void Player::clear() {}
void Player::clearWeek(int) {}
FieldKind Player::fieldKind(int) const { return FieldKind::Number; }
std::string Player::text(int) const { return {}; }
int Player::value(int, int) const { return 0; }
int Player::setValue(int, int, int) { return 101; }
int Player::setText(int, const std::string&) { return 100; }
