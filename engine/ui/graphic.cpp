/*
 * Turns interface graphics into draw commands: the rectangle and its transform give position, size
 * and rotation, and the state handed down gives alpha, clip and sorting. Image and Text both start
 * from BaseCommand in PopulateDraw and add their own fields, converting lengths from canvas units
 * by the object's scale. Text also wraps and measures its string, for layout and for finding a
 * best-fit font size, through the text measurer of the render world.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

// ------------------------------------------------------------------------------- graphic

Canvas* Graphic::canvas() const {
    // A disabled canvas does not end the search; the climb goes on to the next one above.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    // Tests the full rectangle. Image and Text do not override this, so rounded corners and the
    // margins left by `preserveAspect` are hit as well.
    return rt != nullptr && rt->ContainsScreenPoint(screen);
}

DrawCommand Graphic::BaseCommand(const RectTransform& rect, const GraphicDrawState& state,
                                 const Rect& local) const {
    DrawCommand cmd;
    const Vector3 scale = rect.lossyScale();
    // Transforming the middle of `local`, not the object's origin, accounts for the pivot and for
    // a part smaller than the rectangle.
    const Vector3 center = rect.TransformPoint({local.x + local.width / 2, local.y + local.height / 2, 0});
    cmd.center = {center.x, center.y};
    // Absolute scale keeps the size positive when an object is mirrored by a negative scale.
    cmd.size = {local.width * std::abs(scale.x), local.height * std::abs(scale.y)};
    float rotation = rect.eulerAngles().z;
    // Brings angles above 180 into the negative range: 350 becomes -10, while 180 stays.
    if (rotation > 180) {
        rotation -= 360;
    }
    cmd.rotation = rotation;
    Color c = Multiply(color_, tint_);
    c.a *= state.alpha;
    cmd.color = c;
    cmd.clip = state.clip;
    cmd.layer = kInterfaceLayer;
    cmd.sortingOrder = state.sortingOrder;
    return cmd;
}

// ------------------------------------------------------------------------------- image

Rect Image::DrawnRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    Rect r = rt->rect();
    if (preserveAspect && aspectRatio > 0 && r.width > 0 && r.height > 0) {
        const Vector2 pivot = rt->pivot();
        // The rectangle is too wide for the ratio, so the width shrinks and the pivot shares out
        // the spare room. A 200 x 100 box with ratio 1 and pivot 0.5 becomes 100 wide and moves
        // right by 50; pivot 0 keeps the left edge in place.
        if (r.width / r.height > aspectRatio) {
            const float old = r.width;
            r.width = r.height * aspectRatio;
            r.x += (old - r.width) * pivot.x;
        } else {
            const float old = r.height;
            r.height = r.width / aspectRatio;
            r.y += (old - r.height) * pivot.y;
        }
    }
    return r;
}

void Image::PopulateDraw(const GraphicDrawState& state, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || FinalAlpha(state) <= 0 || (fillMethod != FillMethod::None && fillAmount_ <= 0)) {
        return;
    }
    DrawCommand cmd = BaseCommand(*rt, state, DrawnRect());
    const Vector3 scale = rt->lossyScale();
    // Radii and thickness are single lengths, so under uneven scale they follow the smaller axis:
    // at scale (2, 1) a radius of 8 stays 8.
    const float s = std::min(std::abs(scale.x), std::abs(scale.y));
    // An image has no string to draw, so the text kind falls back to a plain rectangle.
    cmd.kind = shape == ShapeKind::Text ? ShapeKind::Rect : shape;
    for (std::size_t i = 0; i < cornerRadii.size(); ++i) {
        cmd.cornerRadii[i] = cornerRadii[i] * s;
    }
    cmd.thickness = thickness * s;
    cmd.fill = fillMethod;
    cmd.fillAmount = fillAmount_;
    cmd.fillOrigin = fillOrigin;
    cmd.fillClockwise = fillClockwise;
    out.Add(std::move(cmd));
}

// ------------------------------------------------------------------------------- text

std::vector<std::string> Text::WrappedLines(float size, float width) const {
    const TextMeasurer& measurer = engine().renderWorld().textMeasurer();
    // Markup is removed first so that tags do not count towards the line width.
    const std::string plain = richText ? StripRichText(text_) : text_;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` lets the loop run once more at the very end: empty text gives one empty line, and "a"
    // followed by a newline gives two.
    while (start <= plain.size()) {
        const auto end = std::min(plain.find('\n', start), plain.size());
        const std::string_view paragraph(plain.data() + start, end - start);
        if (!wrap || width <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t pos = 0;
            while (pos <= paragraph.size()) {
                const auto space = std::min(paragraph.find(' ', pos), paragraph.size());
                const std::string_view word = paragraph.substr(pos, space - pos);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // Greedy wrapping. An empty line accepts its word unmeasured, so a word wider than
                // the limit gets a line to itself and overflows instead of being split.
                if (line.empty() || measurer.Measure(candidate, size).x <= width) {
                    line = std::move(candidate);
                } else {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                }
                pos = space + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

Vector2 Text::Measure(float size, float width) const {
    if (size <= 0) {
        // This cannot recurse without end: EffectiveFontSize calls back only with sizes above 0.
        size = EffectiveFontSize();
    }
    if (width <= 0) {
        const RectTransform* rt = rectTransform();
        width = rt != nullptr ? rt->size().x : 0;
    }
    const TextMeasurer& measurer = engine().renderWorld().textMeasurer();
    const auto lines = WrappedLines(size, width);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            joined.push_back('\n');
        }
        joined += lines[i];
    }
    return measurer.Measure(joined, size);
}

float Text::EffectiveFontSize() const {
    const RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || rt == nullptr) {
        return fontSize;
    }
    const Vector2 box = rt->size();
    const void* measurer = &engine().renderWorld().textMeasurer();
    // The search below may wrap and measure the text once per size, up to 31 times for the default
    // range 10 to 40, so the last result is reused while these values match.
    if (fit_ && fit_->text == text_ && fit_->box == box && fit_->min == resizeTextMinSize &&
        fit_->max == resizeTextMaxSize && fit_->wrap == wrap && fit_->measurer == measurer) {
        return fit_->result;
    }
    const float lo = std::ceil(resizeTextMinSize);
    float result = resizeTextMinSize;
    // Tries whole sizes from the largest down and stops at the first that fits. A range of 10.5 to
    // 20.7 tries 20 down to 11; if none fits, the minimum of 10.5 is used even though it
    // overflows. The 0.01 margin absorbs rounding.
    for (float s = std::floor(resizeTextMaxSize); s >= lo && s > 0; s -= 1) {
        const Vector2 m = Measure(s, box.x);
        if (m.x <= box.x + 0.01f && m.y <= box.y + 0.01f) {
            result = s;
            break;
        }
    }
    fit_ = FitCache{text_, box, resizeTextMinSize, resizeTextMaxSize, wrap, measurer, result};
    return result;
}

float Text::preferredWidth() const {
    const TextMeasurer& measurer = engine().renderWorld().textMeasurer();
    // Measured unwrapped at `fontSize`, regardless of best fit.
    return measurer.Measure(richText ? StripRichText(text_) : text_, fontSize).x;
}

float Text::preferredHeight() const {
    // Wraps at the rectangle's current width, so the width must be settled before the height is
    // asked for.
    return Measure(fontSize, 0).y;
}

void Text::PopulateDraw(const GraphicDrawState& state, DrawList& out) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || text_.empty() || FinalAlpha(state) <= 0) {
        return;
    }
    DrawCommand cmd = BaseCommand(*rt, state, rt->rect());
    cmd.kind = ShapeKind::Text;
    // Passes the raw string, markup included, with the flags for rich text and wrapping; the lines
    // from WrappedLines are not used for drawing.
    cmd.text = text_;
    cmd.fontSize = EffectiveFontSize() * std::abs(rt->lossyScale().y);
    cmd.align = alignment;
    cmd.richText = richText;
    cmd.wrap = wrap;
    out.Add(std::move(cmd));
}

}  // namespace engine::ui
