/*
 * Fits a set of linear predictors to sound and encodes 16-bit samples with them, frame by frame.
 * Fitting reduces each frame to a Correlation, from which any predictor's error follows without
 * the samples, and adds predictors one at a time, refining them all after each. Encoding picks a
 * predictor by the same measure, then tries up to three scales by really quantising. The history
 * of decoded samples passes from frame to frame, so frames must be encoded in order.
 */
#include "disc/formats/audio/AdpcmEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace disc {
namespace {

using namespace host::adpcm;

constexpr double kCoefficientUnit = 1 << kCoefficientBits;
constexpr size_t kMaxFittedFrames = 8192;  // of each channel; more would only take longer
constexpr int kRefinements = 8;
constexpr int kMaxExponent = 12;

struct Weights {
    double last = 0.0;
    double beforeLast = 0.0;
};

/// Sums of products of each sample (x) and the two before it (a, b): all that it takes to judge a predictor.
struct Correlation {
    double xx = 0.0, xa = 0.0, xb = 0.0, aa = 0.0, ab = 0.0, bb = 0.0;

    Correlation() = default;
    Correlation(std::span<const int16_t> frame, History history)
    {
        // The first two samples of a frame are predicted from the end of the one before, hence the
        // history.
        double a = history.last;
        double b = history.beforeLast;
        for (const double x : frame) {
            xx += x * x, xa += x * a, xb += x * b, aa += a * a, ab += a * b, bb += b * b;
            b = a;
            a = x;
        }
    }

    void Add(const Correlation& other)
    {
        xx += other.xx, xa += other.xa, xb += other.xb, aa += other.aa, ab += other.ab, bb += other.bb;
    }

    /// The energy of what the weights fail to predict.
    double Residual(Weights w) const
    {
        // This is the sum of (x - last * a - beforeLast * b) squared, multiplied out. With xx = aa
        // = 100, xa = 90 and a last of 0.9 alone, it leaves 100 - 81 = 19.
        return xx + w.last * (w.last * aa + 2.0 * (w.beforeLast * ab - xa)) +
               w.beforeLast * (w.beforeLast * bb - 2.0 * xb);
    }

    /// The weights with the least residual among those whose echo dies away.
    Weights Solve() const
    {
        constexpr double kMargin = 0.999;
        // Keeps the determinant above zero for silence and for a constant signal, where the two
        // equations are otherwise not independent.
        const double ridge = 1e-9 * (aa + bb) + 1e-9;
        const double determinant = (aa + ridge) * (bb + ridge) - ab * ab;
        const double beforeLast = std::clamp((xb * (aa + ridge) - xa * ab) / determinant, -kMargin, kMargin);
        // The echo dies away if beforeLast lies between -1 and 1 and last is smaller in size than
        // 1 - beforeLast. At a beforeLast of -0.9 the limit is 1.899. Since last is solved from
        // the clamped beforeLast, it is the best match for the value really used.
        const double limit = kMargin - beforeLast;
        return {std::clamp((xa - beforeLast * ab) / (aa + ridge), -limit, limit), beforeLast};
    }
};

size_t BestFor(const Correlation& frame, std::span<const Weights> predictors)
{
    size_t best = 0;
    double least = std::numeric_limits<double>::max();
    for (size_t i = 0; i < predictors.size(); ++i) {
        // On a tie the earlier predictor stays, so silence after silence goes to the first.
        if (const double residual = frame.Residual(predictors[i]); residual < least) {
            least = residual;
            best = i;
        }
    }
    return best;
}

/// Gives each frame to its best predictor, then fits each predictor to its frames.
void Refine(std::vector<Weights>& predictors, std::span<const Correlation> frames)
{
    std::array<Correlation, kPredictorCount> sums;
    for (const Correlation& frame : frames)
        sums[BestFor(frame, predictors)].Add(frame);
    for (size_t i = 0; i < predictors.size(); ++i) {
        // A predictor with no frames, or only silent ones, has nothing to be fitted to and stays
        // as it was.
        if (sums[i].xx > 0.0)
            predictors[i] = sums[i].Solve();
    }
}

/// The predictor of the frame that has the most to gain from one of its own.
Weights MostWanted(std::span<const Weights> predictors, std::span<const Correlation> frames)
{
    // Stays at zero weights if no frame would gain, or if there are no frames.
    Weights wanted;
    double mostGain = 0.0;
    for (const Correlation& frame : frames) {
        const Weights own = frame.Solve();
        const double gain = frame.Residual(predictors[BestFor(frame, predictors)]) - frame.Residual(own);
        if (gain > mostGain) {
            mostGain = gain;
            wanted = own;
        }
    }
    return wanted;
}

using Frame = std::array<int16_t, kFrameSamples>;

struct EncodedFrame {
    std::array<uint8_t, kFrameBytes> bytes{};
    // The decoder's last two samples after this frame, from which the next must start.
    History history;
    int64_t error = 0;
};

/// Follows the decoder, so that errors do not add up.
EncodedFrame Quantise(const Frame& frame, const Coefficients& coefficients, size_t index, int exponent, History history)
{
    // The first byte holds the predictor in its upper half and the exponent in its lower:
    // predictor 3 at exponent 5 gives 0x35.
    EncodedFrame encoded{.bytes = {static_cast<uint8_t>(index << 4 | exponent)}};
    const Predictor predictor(coefficients, encoded.bytes[0]);
    for (size_t i = 0; i < kFrameSamples; ++i) {
        // Adding half a step before the shift rounds to the nearest step, where the shift alone
        // would round down.
        const int64_t rounded = (frame[i] - predictor.Predict(history) + predictor.scale / 2) >> exponent;
        const auto nibble = static_cast<int32_t>(std::clamp<int64_t>(rounded, -8, 7));
        // The miss is measured against the decoded sample, clamping included, and the next
        // prediction starts from the decoded history.
        const int64_t miss = frame[i] - predictor.Decode(nibble, history);
        encoded.error += miss * miss;
        // The mask keeps the low four bits of a negative nibble, so -3 becomes 13. The even sample
        // goes into the upper half of the byte.
        encoded.bytes[1 + i / 2] |= (nibble & 15) << (i % 2 ? 0 : 4);
    }
    encoded.history = history;
    return encoded;
}

/// The smallest exponent at which the predictor's misses fit into nibbles.
int ExponentFor(const Frame& frame, const Predictor& predictor, History history)
{
    int64_t largest = 0;
    for (const int16_t sample : frame) {
        largest = std::max(largest, std::abs(sample - predictor.Predict(history)));
        // Uses the true samples, as the decoded ones depend on the exponent being sought. The
        // result is therefore an estimate, and EncodeFrame tries its neighbours.
        history = {sample, history.last};
    }
    int exponent = 0;
    // The limit is about seven and a half steps: 7, 15, 30 and so on. A largest miss of 20 gives
    // exponent 2.
    while (exponent < kMaxExponent && largest > (15 << exponent) / 2)
        ++exponent;
    return exponent;
}

/// Tries the predictor that promises most at the likeliest scale and at its two neighbours.
EncodedFrame EncodeFrame(const Frame& frame, const Coefficients& coefficients, std::span<const Weights> predictors,
                         History history)
{
    const size_t index = BestFor(Correlation(frame, history), predictors);
    // The exponent in this header byte is left at 0, since only the predictions are needed here.
    const int likeliest = ExponentFor(frame, Predictor(coefficients, static_cast<uint8_t>(index << 4)), history);

    EncodedFrame best = Quantise(frame, coefficients, index, likeliest, history);
    for (const int exponent : {likeliest - 1, likeliest + 1}) {
        // An exact frame cannot be improved, and an exponent outside 0 to 12 must not reach the
        // shift in Quantise.
        if (best.error == 0 || exponent < 0 || exponent > kMaxExponent)
            continue;
        if (const EncodedFrame other = Quantise(frame, coefficients, index, exponent, history);
            other.error < best.error)
            best = other;
    }
    return best;
}

}  // namespace

Coefficients FitAdpcmCoefficients(std::initializer_list<std::span<const int16_t>> channels)
{
    std::vector<Correlation> frames;
    for (const std::span<const int16_t> channel : channels) {
        // Skips frames evenly in long channels: 20000 frames give a stride of 3 frames, so about
        // 6667 are fitted.
        const size_t stride = kFrameSamples * (1 + channel.size() / kFrameSamples / kMaxFittedFrames);
        // Starts at 2 so that the first frame has two samples before it. A channel too short for
        // that adds nothing.
        for (size_t first = 2; first + kFrameSamples <= channel.size(); first += stride)
            frames.emplace_back(channel.subspan(first, kFrameSamples), History{channel[first - 1], channel[first - 2]});
    }

    // The first predictor predicts nothing. It serves noise and sudden attacks, and makes a frame of zeros silent.
    std::vector<Weights> predictors(1);
    while (predictors.size() < kPredictorCount) {
        predictors.push_back(MostWanted(predictors, frames));
        for (int i = 0; i < kRefinements; ++i) {
            Refine(predictors, frames);
            // Refine has fitted this one as well, so it must be cleared before frames are given
            // out again.
            predictors[0] = {};
        }
    }

    Coefficients coefficients;
    for (size_t i = 0; i < kPredictorCount; ++i) {
        // Each predictor takes two places, the weight of the last sample first. EncodeAdpcm reads
        // them back in the same order.
        coefficients[2 * i] = static_cast<int16_t>(std::lround(predictors[i].last * kCoefficientUnit));
        coefficients[2 * i + 1] = static_cast<int16_t>(std::lround(predictors[i].beforeLast * kCoefficientUnit));
    }
    return coefficients;
}

// `history` is read and updated, so a long sound can be encoded in pieces. Every piece but the
// last must be whole frames, as a short one is filled up with zeros.
Bytes EncodeAdpcm(std::span<const int16_t> samples, const Coefficients& coefficients, History& history)
{
    std::array<Weights, kPredictorCount> predictors;
    // The weights are taken back from the rounded coefficients, so predictors are judged as the
    // decoder will apply them.
    for (size_t i = 0; i < kPredictorCount; ++i)
        predictors[i] = {coefficients[2 * i] / kCoefficientUnit, coefficients[2 * i + 1] / kCoefficientUnit};

    Bytes bytes(BytesForSamples(samples.size()));
    for (size_t first = 0; first < samples.size(); first += kFrameSamples) {
        Frame frame{};
        std::copy_n(&samples[first], std::min(frame.size(), samples.size() - first), frame.begin());
        const EncodedFrame encoded = EncodeFrame(frame, coefficients, predictors, history);
        std::copy(encoded.bytes.begin(), encoded.bytes.end(), &bytes[first / kFrameSamples * kFrameBytes]);
        history = encoded.history;
    }
    return bytes;
}

Bytes EncodeAdpcm(std::span<const int16_t> samples, const Coefficients& coefficients)
{
    // For a sound with nothing before it; the history it ends with is dropped.
    History silence;
    return EncodeAdpcm(samples, coefficients, silence);
}

}  // namespace disc
