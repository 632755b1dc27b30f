/*
 * Converts between the text of one table cell and a LevelFloor, in both directions. ParseCell
 * chooses a branch by the shape of the text: empty, an upgrade prefix, a slash for a pair, or else
 * a single figure. FormatCell goes by the floor's kind and checks that its figures and upgrade fit
 * before writing. Both directions use the same label tables, and the checks here report through
 * Fail, which throws with the location in front.
 */
#include "content/LevelCell.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>

#include "content/InputQuote.h"
#include "content/NumberText.h"

namespace content {
namespace {

// This is message text that the parser does not read, so a change to the accepted forms has to be
// made here as well.
constexpr std::string_view kGrammar =
    "a cell is empty or one of Player=V, Normal=V, Fat=V, Muscle=V, Boss=V, Normal=P/Fat=Q, Muscle=P/Fat=Q, "
    "Upgrade=+=V, Upgrade=x=V, Upgrade=%=V";

struct FigureLabel {
  std::string_view text;
  FigureKind kind;
};

// Read in both directions, label to kind and kind to label. Matching is exact, including upper and
// lower case.
constexpr FigureLabel kFigureLabels[] = {{"Player", FigureKind::Player},
                                         {"Normal", FigureKind::Normal},
                                         {"Fat", FigureKind::Fat},
                                         {"Muscle", FigureKind::Muscle},
                                         {"Boss", FigureKind::Boss}};

struct UpgradeLabel {
  char symbol;
  UpgradeType type;
};

constexpr UpgradeLabel kUpgradeLabels[] = {
    {'+', UpgradeType::Add}, {'x', UpgradeType::Multiple}, {'%', UpgradeType::Percent}};

// Never returns, so callers may use a checked value right after a failed test would have ended
// here, and functions with a result may end on this call.
[[noreturn]] void Fail(std::string_view where, const std::string& reason) {
  throw LevelFileError(std::string(where) + ": " + reason);
}

std::string Quoted(std::string_view text) {
  return QuoteInput(text);
}

std::optional<FigureKind> FindFigureKind(std::string_view label) {
  for (const FigureLabel& entry : kFigureLabels) {
    if (entry.text == label) return entry.kind;
  }
  return std::nullopt;
}

std::string_view FigureLabelText(FigureKind kind) {
  for (const FigureLabel& entry : kFigureLabels) {
    if (entry.kind == kind) return entry.text;
  }
  return {};
}

[[noreturn]] void UnknownCell(std::string_view cell, std::string_view where) {
  Fail(where, "unknown cell " + Quoted(cell) + " (" + std::string(kGrammar) + ")");
}

// Accepts whole numbers from 0 to the largest int. The range test has to precede the cast, because
// converting a double that does not fit an int is undefined: 2147483647 passes and 2147483648 is
// refused. `cell` serves only the messages.
int ParseHealth(std::string_view number, std::string_view cell, std::string_view where) {
  const std::optional<double> value = ParseDecimal(number);
  if (!value) Fail(where, "bad number " + Quoted(number) + " in " + Quoted(cell));
  if (*value < 0) Fail(where, "negative health " + Quoted(number) + " in " + Quoted(cell));
  if (std::floor(*value) != *value) {
    Fail(where, "health " + Quoted(number) + " in " + Quoted(cell) + " is not a whole number");
  }
  if (*value > std::numeric_limits<int>::max()) {
    Fail(where, "health " + Quoted(number) + " in " + Quoted(cell) + " is larger than " +
                    std::to_string(std::numeric_limits<int>::max()));
  }
  return static_cast<int>(*value);
}

// One "Label=V" part of a cell; the label must name a figure.
LevelFigure ParseFigure(std::string_view part, std::string_view cell, std::string_view where) {
  // Splits at the first equals sign: "Fat=12" gives the label "Fat" and the number "12". The
  // figure gets no chest, as a cell has no way to state one.
  const std::size_t equals = part.find('=');
  if (equals == std::string_view::npos) UnknownCell(cell, where);
  const std::optional<FigureKind> kind = FindFigureKind(part.substr(0, equals));
  if (!kind) UnknownCell(cell, where);
  return LevelFigure{*kind, ParseHealth(part.substr(equals + 1), cell, where), std::nullopt};
}

// The caller has already matched the prefix. For "Upgrade=x=2" the rest is "x=2": the symbol at 0,
// an equals sign at 1 and the number from 2 on.
LevelFloor ParseUpgrade(std::string_view cell, std::string_view where) {
  const std::string_view rest = cell.substr(std::string_view("Upgrade=").size());
  if (rest.size() < 2 || rest[1] != '=') UnknownCell(cell, where);
  LevelFloor floor;
  floor.cell = CellKind::Upgrade;
  for (const UpgradeLabel& label : kUpgradeLabels) {
    if (label.symbol == rest[0]) floor.upgrade.upgradeType = label.type;
  }
  // The type starts as Null and stays so when no symbol matched, which makes Null the sign of an
  // unknown operation.
  if (floor.upgrade.upgradeType == UpgradeType::Null) UnknownCell(cell, where);
  const std::string_view number = rest.substr(2);
  const std::optional<double> value = ParseDecimal(number);
  // The magnitude is limited to what a float can hold, because the value is narrowed below.
  // Negative values are accepted here, unlike for health.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
    Fail(where, "bad number " + Quoted(number) + " in " + Quoted(cell));
  }
  floor.upgrade.value = static_cast<float>(*value);
  return floor;
}

// Both halves are parsed before their kinds are compared, so a bad number is reported ahead of a
// bad combination. Order counts: "Normal=3/Fat=5" is a pair, while "Fat=5/Normal=3" is an unknown
// cell.
LevelFloor ParsePair(std::string_view cell, std::size_t slash, std::string_view where) {
  LevelFloor floor;
  floor.cell = CellKind::Enemy;
  floor.figures.push_back(ParseFigure(cell.substr(0, slash), cell, where));
  floor.figures.push_back(ParseFigure(cell.substr(slash + 1), cell, where));
  const FigureKind first = floor.figures[0].kind;
  if ((first != FigureKind::Normal && first != FigureKind::Muscle) ||
      floor.figures[1].kind != FigureKind::Fat) {
    UnknownCell(cell, where);
  }
  return floor;
}

CellKind KindOfSingle(FigureKind figure) {
  if (figure == FigureKind::Player) return CellKind::Player;
  if (figure == FigureKind::Boss) return CellKind::Boss;
  return CellKind::Enemy;
}

// Parses its own output again and refuses a health that does not come back unchanged. 1234567 fits
// in seven digits, but 12345678 would return as 12345680 and so fails.
std::string FormatHealth(int healt, std::string_view where) {
  if (healt < 0) Fail(where, "negative health " + std::to_string(healt));
  std::string text = FormatGeneral(static_cast<float>(healt));
  if (ParseDecimal(text) != static_cast<double>(healt)) {
    Fail(where, "health " + std::to_string(healt) + " cannot be written exactly in 7 significant digits");
  }
  return text;
}

// A chest's coins are not part of the text, so a figure read back from it has none.
std::string FormatFigure(const LevelFigure& figure, std::string_view where) {
  return std::string(FigureLabelText(figure.kind)) + "=" + FormatHealth(figure.healt, where);
}

bool IsEnemyKind(FigureKind kind) {
  return kind == FigureKind::Normal || kind == FigureKind::Fat || kind == FigureKind::Muscle;
}

std::string FormatEnemies(const LevelFloor& floor, std::string_view where) {
  const std::vector<LevelFigure>& figures = floor.figures;
  if (figures.size() == 1 && IsEnemyKind(figures[0].kind)) return FormatFigure(figures[0], where);
  if (figures.size() == 2 &&
      (figures[0].kind == FigureKind::Normal || figures[0].kind == FigureKind::Muscle) &&
      figures[1].kind == FigureKind::Fat) {
    // A pair is written with all its digits and bypasses FormatHealth, so the sign is checked
    // here.
    for (const LevelFigure& figure : figures) {
      if (figure.healt < 0) Fail(where, "negative health " + std::to_string(figure.healt));
    }
    return std::string(FigureLabelText(figures[0].kind)) + "=" + std::to_string(figures[0].healt) +
           "/Fat=" + std::to_string(figures[1].healt);
  }
  Fail(where,
       "an enemy floor holds one Normal, Fat or Muscle figure, or a Normal or Muscle figure and a Fat one");
}

std::string FormatSingle(const LevelFloor& floor, FigureKind kind, std::string_view where) {
  if (floor.figures.size() != 1 || floor.figures[0].kind != kind) {
    Fail(where, "a " + std::string(FigureLabelText(kind)) + " floor holds exactly one " +
                    std::string(FigureLabelText(kind)) + " figure");
  }
  return FormatFigure(floor.figures[0], where);
}

}  // namespace

LevelFloor ParseCell(std::string_view text, std::string_view where) {
  if (text.empty()) return LevelFloor{};
  // Tested before the slash, so text with this prefix is never taken for a pair.
  if (text.starts_with("Upgrade=")) return ParseUpgrade(text, where);
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) return ParsePair(text, slash, where);
  LevelFloor floor;
  floor.figures.push_back(ParseFigure(text, text, where));
  floor.cell = KindOfSingle(floor.figures[0].kind);
  return floor;
}

// Infinity and NaN are refused first. A Null operation matches no label and reaches the failure at
// the end.
std::string FormatUpgradeCell(const LevelUpgrade& upgrade, std::string_view where) {
  if (!std::isfinite(upgrade.value)) {
    Fail(where, "upgrade value " + FormatGeneral(upgrade.value) + " is not finite");
  }
  for (const UpgradeLabel& label : kUpgradeLabels) {
    if (label.type == upgrade.upgradeType) {
      return std::string("Upgrade=") + label.symbol + "=" + FormatGeneral(upgrade.value);
    }
  }
  Fail(where, "an upgrade needs the operation Add, Multiple or Percent");
}

std::string FormatCell(const LevelFloor& floor, std::string_view where) {
  // Without this check the upgrade would be dropped silently, since the other kinds' text has no
  // place for it.
  if (floor.cell != CellKind::Upgrade && floor.upgrade.upgradeType != UpgradeType::Null) {
    Fail(where, "only an Upgrade floor carries an upgrade");
  }
  switch (floor.cell) {
    case CellKind::Empty:
      if (!floor.figures.empty()) Fail(where, "an empty floor holds no figures");
      return "";
    case CellKind::Player:
      return FormatSingle(floor, FigureKind::Player, where);
    case CellKind::Boss:
      return FormatSingle(floor, FigureKind::Boss, where);
    case CellKind::Enemy:
      return FormatEnemies(floor, where);
    case CellKind::Upgrade:
      if (!floor.figures.empty()) Fail(where, "an Upgrade floor holds no figures");
      return FormatUpgradeCell(floor.upgrade, where);
  }
  // Reached only when the kind holds a value outside the enumeration, as after a cast from an
  // integer.
  Fail(where, "unknown floor kind " + std::to_string(static_cast<int>(floor.cell)));
}

}  // namespace content
