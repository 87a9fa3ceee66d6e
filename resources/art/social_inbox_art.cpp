// The inbox's and the friends page's pictures: the row plates of unread and
// read messages, the closed and opened envelopes, and the online and offline
// dots of a friend's row.
#include <algorithm>

#include "resources/art/paint.h"
#include "resources/art/social_art.h"

namespace trelk::art::social {

namespace {

using namespace palette;
using platform::render::Borders;

// A white plate with a blue rim: a message not read yet.
void UnreadRow(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 12); }, kWhite, {2.5, 2, true, 0.25});
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 11); }, kBlue, 3);
}

// A muted plate: a read message.
void ReadRow(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 2, 2, w - 4, h - 4, 12); }, kSilver.Lighter(0.45), {2, 2, true, 0.2});
}

void EnvelopeBody(cairo_t* cr, double w, double h, Rgb fill) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, w * 0.08, h * 0.24, w * 0.84, h * 0.58, 5); }, fill, {2, 2, true, 0.4});
}

// A closed envelope with a red dot: unread.
void EnvelopeClosed(cairo_t* cr, double w, double h) {
  EnvelopeBody(cr, w, h, kYellow);
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.1, h * 0.27);
    cairo_line_to(k, w * 0.5, h * 0.58);
    cairo_line_to(k, w * 0.9, h * 0.27);
  }, kNavy, 2.5);
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w * 0.84, h * 0.24, w * 0.13); }, kRed, {2, 1.5, true, 0.3});
}

// An opened envelope, its flap folded up: read.
void EnvelopeOpen(cairo_t* cr, double w, double h) {
  Flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.08, h * 0.4);
    cairo_line_to(k, w * 0.5, h * 0.1);
    cairo_line_to(k, w * 0.92, h * 0.4);
    cairo_close_path(k);
  }, kGrey);
  EnvelopeBody(cr, w, h, kSilver);
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.1, h * 0.8);
    cairo_line_to(k, w * 0.5, h * 0.5);
    cairo_line_to(k, w * 0.9, h * 0.8);
  }, kNavy.Lighter(0.3), 2);
}

void Dot(cairo_t* cr, double w, double h, Rgb fill) {
  Blob(cr, [&](cairo_t* k) { CirclePath(k, w / 2, h / 2, std::min(w, h) / 2 - 3); }, fill, {2.5, 2, true, 0.5});
}

// A white box with a navy rim, and the green tick drawn in it.
void Box(cairo_t* cr, double w, double h) {
  Blob(cr, [&](cairo_t* k) { RoundRectPath(k, 3, 3, w - 6, h - 6, 8); }, kWhite, {2.5, 2, true, 0.2});
  Line(cr, [&](cairo_t* k) { RoundRectPath(k, 4, 4, w - 8, h - 8, 7); }, kNavy, 3);
}

void Tick(cairo_t* cr, double w, double h) {
  Line(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.24, h * 0.52);
    cairo_line_to(k, w * 0.44, h * 0.72);
    cairo_line_to(k, w * 0.78, h * 0.3);
  }, kGreen.Darker(0.15), std::min(w, h) * 0.14);
}

}  // namespace

void AddInboxArt(SheetArt& sheet) {
  sheet.Add("Inbox_RowUnread", 64, 64, UnreadRow, Borders{18, 18, 18, 18});
  sheet.Add("Inbox_RowRead", 64, 64, ReadRow, Borders{18, 18, 18, 18});
  sheet.Add("Inbox_Unread", 64, 64, EnvelopeClosed);
  sheet.Add("Inbox_Read", 64, 64, EnvelopeOpen);
  sheet.Add("Inbox_Box", 48, 48, Box);
  sheet.Add("Inbox_Tick", 48, 48, Tick);
  sheet.Add("Friends_Online", 32, 32, [](cairo_t* cr, double w, double h) { Dot(cr, w, h, kGreen); });
  sheet.Add("Friends_Offline", 32, 32, [](cairo_t* cr, double w, double h) { Dot(cr, w, h, kGrey); });
}

}  // namespace trelk::art::social
