#pragma once

#include "disc/formats/ByteWriter.h"
#include "host/audio/Adpcm.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace disc {

/// The eight predictors that suit these channels best, taken together.
host::adpcm::Coefficients FitAdpcmCoefficients(std::initializer_list<std::span<const int16_t>> channels);

/// Whole frames, the last one filled up with silence. `history` is the decoder's before the first sample, and comes
/// back as it is after the last frame, so that a long sound can be encoded in pieces of whole frames.
Bytes EncodeAdpcm(std::span<const int16_t> samples, const host::adpcm::Coefficients& coefficients,
                  host::adpcm::History& history);

/// The same from silence.
Bytes EncodeAdpcm(std::span<const int16_t> samples, const host::adpcm::Coefficients& coefficients);

}  // namespace disc
