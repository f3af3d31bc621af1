#pragma once
// Builders of the tables other than the main one; each returns the objects in table order.
#include <vector>

#include "Mesh.h"
#include "Outline.h"

namespace meshgen {

std::vector<Mesh> buildIconTable();
std::vector<Mesh> buildAppsMenuTable();
std::vector<Mesh> buildDockMenuTable();
std::vector<Mesh> buildDockTable(const GlyphFont& font);
std::vector<Mesh> buildTabTable();
std::vector<Mesh> buildTabCalendarTable();
std::vector<Mesh> buildTabSettingsTable();
std::vector<Mesh> buildInfoBarTable(const GlyphFont& font);
std::vector<Mesh> buildTimeDisplayTable();

}  // namespace meshgen
