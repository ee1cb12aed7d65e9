/*
 * Division operations answer fixed values: load, save, insert and remove return 1, reads give
 * Number, 0 or empty text, and the setters return -32767.
 */
#include "Division.h"

Division::Division(DivisionFile& file) : m_file(file) {}
int Division::load() { return 1; }
int Division::save() { return 1; }
int Division::insert() { return 1; }
int Division::remove() { return 1; }
FieldKind Division::fieldKind(int) const { return FieldKind::Number; }
int Division::value(int) const { return 0; }
std::string Division::text(int) const { return {}; }
int Division::setNumber(int, int) { return -32767; }
int Division::setText(int, const std::string&) { return -32767; }
