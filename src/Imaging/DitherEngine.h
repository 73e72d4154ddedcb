#pragma once
// Walks the rows of a picture, alternately left to right and right to left
// starting left to right, and picks a palette entry for every pixel.
#include <cstdint>
#include <vector>

#include "Imaging/ColorLookup.h"

namespace zarno {

class TDitherEngine {
 public:
  TDitherEngine(TColorLookup& lookup, int32_t width) : lookup_(lookup), width_(width) {}
  virtual ~TDitherEngine() = default;

  // The palette index for a pixel; the chosen entry's colour comes back
  // through red, green and blue. Moves to the next column of the walk.
  virtual uint8_t DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& chosenRed, uint8_t& chosenGreen,
                              uint8_t& chosenBlue);
  // Turns the walk round for the next row.
  virtual void EndRow();

  int32_t Column() const { return column_; }
  int32_t Step() const { return step_; }

 protected:
  TColorLookup& lookup_;
  int32_t width_;
  int32_t step_ = 1;
  int32_t column_ = 0;
};

// Floyd-Steinberg error diffusion: 7/16 of a pixel's error to the next pixel,
// 3/16 below and behind, 5/16 below, 1/16 below and ahead, in the direction
// of the walk. Errors are kept in sixteenths.
class TFloydSteinbergEngine final : public TDitherEngine {
 public:
  TFloydSteinbergEngine(TColorLookup& lookup, int32_t width);

  uint8_t DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& chosenRed, uint8_t& chosenGreen,
                      uint8_t& chosenBlue) override;
  void EndRow() override;

 private:
  // One per channel: red, green, blue.
  struct Channel {
    std::vector<int32_t> errors;  // width + 2 cells, one spare at each side
    int32_t next = 0;             // for the next pixel of this row
    int32_t below = 0;            // for the pixel below
    int32_t belowBehind = 0;      // for the pixel below and behind
  };

  int32_t Correct(Channel& channel, uint8_t value) const;
  void Spread(Channel& channel, int32_t corrected, uint8_t chosen);

  Channel channels_[3];
  int32_t cursor_ = 0;  // cell of the column behind the current one
};

}  // namespace zarno
