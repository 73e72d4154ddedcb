/*
 * Picks a palette entry for each pixel on a walk that turns round at the end of every row; the
 * Floyd-Steinberg engine adds the diffused error before the base lookup and spreads the new error
 * after it. DitherPixel must be called once per column, at Column(), and EndRow after each row,
 * because only these calls move the positions.
 */
#include "Imaging/DitherEngine.h"

namespace zarno {

uint8_t TDitherEngine::DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& chosenRed,
                                   uint8_t& chosenGreen, uint8_t& chosenBlue) {
  int32_t index = lookup_.Map(uint32_t(red) << 16 | uint32_t(green) << 8 | blue);
  uint32_t chosen = lookup_.Color(index);
  chosenRed = uint8_t(chosen >> 16);
  chosenGreen = uint8_t(chosen >> 8);
  chosenBlue = uint8_t(chosen);
  column_ += step_;
  return uint8_t(index);
}

void TDitherEngine::EndRow() {
  step_ = -step_;
  column_ = step_ > 0 ? 0 : width_ - 1;
}

TFloydSteinbergEngine::TFloydSteinbergEngine(TColorLookup& lookup, int32_t width) : TDitherEngine(lookup, width) {
  for (Channel& channel : channels_) channel.errors.assign(size_t(width) + 2, 0);
}

int32_t TFloydSteinbergEngine::Correct(Channel& channel, uint8_t value) const {
  // Adds the current column's cell (one ahead of the cursor) and the 7/16 share from the previous
  // pixel, with 8 added before dividing: cell 20 and next 14 give (20 + 14 + 8) / 16 = 2, so 100
  // becomes 102.
  int32_t corrected = value + (channel.errors[size_t(cursor_ + step_)] + channel.next + 8) / 16;
  return corrected < 0 ? 0 : corrected > 255 ? 255 : corrected;
}

void TFloydSteinbergEngine::Spread(Channel& channel, int32_t corrected, uint8_t chosen) {
  int32_t error = corrected - chosen;
  // The cell behind is complete now: belowBehind already holds 1/16 from two pixels back and 5/16
  // from the last pixel, and this pixel adds its 3/16; below keeps this error's 1/16 for two
  // pixels on.
  channel.errors[size_t(cursor_)] = channel.belowBehind + 3 * error;
  channel.belowBehind = channel.below + 5 * error;
  channel.below = error;
  channel.next = 7 * error;
}

uint8_t TFloydSteinbergEngine::DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& chosenRed,
                                           uint8_t& chosenGreen, uint8_t& chosenBlue) {
  int32_t r = Correct(channels_[0], red);
  int32_t g = Correct(channels_[1], green);
  int32_t b = Correct(channels_[2], blue);
  uint8_t index = TDitherEngine::DitherPixel(uint8_t(r), uint8_t(g), uint8_t(b), chosenRed, chosenGreen, chosenBlue);
  Spread(channels_[0], r, chosenRed);
  Spread(channels_[1], g, chosenGreen);
  Spread(channels_[2], b, chosenBlue);
  cursor_ += step_;
  return index;
}

void TFloydSteinbergEngine::EndRow() {
  for (Channel& channel : channels_) {
    channel.errors[size_t(cursor_)] = channel.belowBehind;
    channel.next = channel.below = channel.belowBehind = 0;
  }
  TDitherEngine::EndRow();
  // A leftward row starts at the spare cell past the right end, which is behind column width - 1.
  cursor_ = step_ > 0 ? 0 : width_ + 1;
}

}  // namespace zarno
