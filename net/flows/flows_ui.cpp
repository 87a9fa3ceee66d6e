/*
 * Turns each analytics event into one line of text and appends it to calls, so the events can be
 * read back in the order they happened. The two Listed helpers flatten currencies and ids for
 * those lines.
 */
#include "net/flows/flows_ui.h"

namespace {

// Five "gold" and two "gems" become "gold:5,gems:2". A missing template id leaves the part before
// the colon empty, and an empty list gives an empty text.
std::string Listed(const std::vector<trelk::game::model::Currency>& currencies) {
  std::string out;
  for (const auto& c : currencies) {
    if (!out.empty()) out += ",";
    out += c.currencyTemplateId.value_or("") + ":" + std::to_string(c.amount);
  }
  return out;
}

std::string Listed(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += ",";
    out += id;
  }
  return out;
}

}  // namespace

void RecordingFlowAnalytics::LogEventNewHero(const std::string& heroTemplateId) {
  calls.push_back("LogEventNewHero " + heroTemplateId);
}

void RecordingFlowAnalytics::LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool oneTimeGacha,
                                               const std::vector<Currency>& rewarded,
                                               const std::vector<std::string>& icons) {
  // A one-time draw of "g1" that grants five "gold" and the icon "i1" reads "LogEventOpenGacha g1
  // once gold:5 | i1"; otherwise "once" is left out.
  calls.push_back("LogEventOpenGacha " + gacha.gatchaId.value_or("") + (oneTimeGacha ? " once " : " ") +
                  Listed(rewarded) + " | " + Listed(icons));
}

void RecordingFlowAnalytics::LogEventIAP(const std::string& iapId, const std::optional<std::string>& name,
                                         int32_t usdPrice, const std::vector<Currency>& granted,
                                         const std::string& receipt, const std::string& transactionId) {
  // A missing name still keeps its place, as two spaces in a row between the id and the price,
  // which a comparison with the whole line has to include.
  calls.push_back("LogEventIAP " + iapId + " " + name.value_or("") + " " + std::to_string(usdPrice) + " " +
                  Listed(granted) + " " + receipt + " " + transactionId);
}
