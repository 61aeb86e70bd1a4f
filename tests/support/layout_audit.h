#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/ui.h"

namespace test {

// What the layout audit lets pass.
struct LayoutAuditRules {
    // Objects built to stand over their card's edge (a popup's close button, a counter's badge):
    // they and what they hold are not held to the card.
    std::set<std::string> overhanging{"Close", "Info", "Notification"};
    // So are objects whose names end so (a red dot on a widget's corner).
    std::string overhangingSuffix = "Badge";
    // An object whose name ends so is an icon drawn from many shapes: it is judged by its box.
    std::string iconSuffix = "Icon";
    // Canvas units text keeps clear of a control it is not part of.
    float textMargin = 12;
    // Objects drawn around others, not on the card: never looked at; nor those whose names end so.
    std::set<std::string> decorations{"Shadow", "Glow"};
    std::string decorationSuffix = "Particles";
    // Canvases from this sorting order up cover the whole screen on purpose (the fade between
    // scenes): never looked at.
    int coverOrder = 100;
    // Text on canvases under this order (the heads-up display) keeps clear of the rectangles below.
    int keepClearUnder = 10;
    // Canvases from this sorting order up float over the rest (toasts): nothing on them may cover
    // a control below.
    int floatingOrder = 50;
    // Screen rectangles no text may cover, such as the board.
    std::vector<std::pair<std::string, engine::Rect>> keepClear;
    // Screen pixels an edge may be off before it counts.
    float tolerance = 2;
};

// Looks at the interface as it is laid out on the screen now, through every root canvas, and
// tells what a player would see as broken, one line each, naming the elements by their path:
// - text that does not fit its box at the size it is drawn, or wraps in a box of one line;
// - an element that spills out of the card it is drawn on (the nearest plate behind it that
//   holds other graphics), or off the screen;
// - two controls that overlap with nothing between them that takes the touch, text crowding a
//   control it is not part of, text running over an icon;
// - anything of a floating canvas (a toast) over a control of the open popup, and text of the
//   heads-up display over a keep-clear rectangle.
// Invisible graphics (faded out, empty text) and what a mask clips away are not looked at.
class LayoutAudit {
  public:
    explicit LayoutAudit(engine::Engine& engine, LayoutAuditRules rules = {})
        : engine_(engine), rules_(std::move(rules)) {}

    [[nodiscard]] std::vector<std::string> Problems() {
        problems_.clear();
        engine::ui::EventSystem& events = engine::ui::EventSystem::For(engine_);
        events.UpdateCanvases();
        const engine::Rect screen{0, 0, static_cast<float>(engine_.screen().width),
                                  static_cast<float>(engine_.screen().height)};
        std::vector<Seen> seen;
        const auto canvases = events.RootCanvases();
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            canvases[i]->ForEachGraphic([&](const engine::ui::Canvas::Visit& v) {
                if (Visible(v)) {
                    seen.push_back({&v.graphic,
                                    v.state.clip,
                                    v.state.sortingOrder,
                                    {v.state.sortingOrder, static_cast<int>(i), v.depth},
                                    v.blocksRaycasts});
                }
            });
        }
        std::erase_if(seen, [&](const Seen& s) {
            return s.order >= rules_.coverOrder || Decoration(s.graphic->transform()) ||
                   Turned(s.graphic->transform());
        });
        for (const Seen& s : seen) {
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(s.graphic)) {
                CheckText(*text, s);
            }
            CheckContainer(s, screen);
        }
        CheckControls(seen);
        // A shape of an icon reports its icon's box once.
        std::vector<std::string> unique;
        for (std::string& problem : problems_) {
            if (std::find(unique.begin(), unique.end(), problem) == unique.end()) {
                unique.push_back(std::move(problem));
            }
        }
        return unique;
    }

  private:
    // Where a graphic stands among the others: later is drawn over, and takes the touch first.
    using Stack = std::tuple<int, int, int>;  // sorting order, canvas, draw order
    struct Seen {
        const engine::ui::Graphic* graphic;
        std::optional<engine::Rect> clip;
        int order;
        Stack stack;
        bool blocksRaycasts;
    };

    static bool Visible(const engine::ui::Canvas::Visit& v) {
        const float alpha = v.graphic.color().a * v.graphic.tint().a * v.state.alpha;
        if (alpha < 0.05f) {
            return false;
        }
        const engine::Rect r = v.graphic.rectTransform()->screenRect();
        if (r.width < 0.5f || r.height < 0.5f) {
            return false;
        }
        if (v.state.clip && v.state.clip->Intersect(r).width * v.state.clip->Intersect(r).height <= 0) {
            return false;
        }
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(&v.graphic)) {
            const std::string plain = engine::ui::StripRichText(text->text());
            return plain.find_first_not_of(" \n") != std::string::npos;
        }
        return true;
    }

    static bool EndsWith(const std::string& text, const std::string& end) {
        return !end.empty() && text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // The icon a shape belongs to, or the shape's own rectangle.
    [[nodiscard]] const engine::ui::RectTransform& UnitOf(const engine::ui::RectTransform& rect) const {
        const engine::ui::RectTransform* unit = &rect;
        for (const engine::Transform* t = &rect; t != nullptr; t = t->parent()) {
            if (EndsWith(t->gameObject().name(), rules_.iconSuffix)) {
                if (const auto* r = dynamic_cast<const engine::ui::RectTransform*>(t)) {
                    unit = r;
                }
            }
        }
        return *unit;
    }

    static std::string PathOf(const engine::Transform& t) {
        std::string path = t.gameObject().name();
        for (const engine::Transform* p = t.parent(); p != nullptr; p = p->parent()) {
            path = p->gameObject().name() + "/" + path;
        }
        return path;
    }
    static std::string Describe(const engine::Rect& r) {
        return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
    }
    [[nodiscard]] bool Inside(const engine::Rect& inner, const engine::Rect& outer) const {
        const float t = rules_.tolerance;
        return inner.x >= outer.x - t && inner.y >= outer.y - t &&
               inner.x + inner.width <= outer.x + outer.width + t &&
               inner.y + inner.height <= outer.y + outer.height + t;
    }
    [[nodiscard]] bool Overlap(const engine::Rect& a, const engine::Rect& b) const {
        const engine::Rect i = a.Intersect(b);
        return i.width > rules_.tolerance && i.height > rules_.tolerance;
    }
    // Turned off the screen's axes (a rolling ball): its box is no measure of what it covers.
    static bool Turned(const engine::Transform& t) {
        const float z = std::fmod(std::abs(t.eulerAngles().z), 90.0f);
        return z > 1 && z < 89;
    }
    [[nodiscard]] bool Decoration(const engine::Transform& from) const {
        for (const engine::Transform* t = &from; t != nullptr; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (rules_.decorations.contains(name) || EndsWith(name, rules_.decorationSuffix)) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] bool Overhangs(const engine::Transform& from, const engine::Transform* upTo) const {
        for (const engine::Transform* t = &from; t != nullptr && t != upTo; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (rules_.overhanging.contains(name) || EndsWith(name, rules_.overhangingSuffix)) {
                return true;
            }
        }
        return false;
    }

    void CheckText(const engine::ui::Text& text, const Seen& seen) {
        const engine::ui::RectTransform& rect = *text.rectTransform();
        const engine::Vector2 box = rect.size();
        const float size = text.EffectiveFontSize();
        const engine::Vector2 used = text.Measure(size, box.x);
        const std::string name = PathOf(rect);
        const float t = rules_.tolerance / std::max(text.canvas()->scaleFactor(), 0.01f);
        if (used.x > box.x + t || used.y > box.y + t) {
            problems_.push_back(fmt::format(
                "text \"{}\" of {} needs {:.0f}x{:.0f} at size {:.0f} in its {:.0f}x{:.0f} box",
                engine::ui::StripRichText(text.text()), name, used.x, used.y, size, box.x, box.y));
        }
        const float line = engine_.renderWorld().textMeasurer().Measure("Ag", text.fontSize).y;
        const auto lines = text.WrappedLines(size, box.x);
        if (lines.size() > 1 && box.y < 1.8f * line && text.text().find('\n') == std::string::npos) {
            problems_.push_back(fmt::format("text \"{}\" of {} wraps onto {} lines in a box of one",
                                            engine::ui::StripRichText(text.text()), name, lines.size()));
        }
        for (const auto& [what, area] : rules_.keepClear) {
            if (seen.order < rules_.keepClearUnder && Overlap(rect.screenRect(), area)) {
                problems_.push_back(fmt::format("text \"{}\" of {} {} covers {} {}",
                                                engine::ui::StripRichText(text.text()), name,
                                                Describe(rect.screenRect()), what, Describe(area)));
            }
        }
    }

    // A capsule holds a counter; its icon and button sit over its round ends on purpose.
    static bool IsPill(const engine::ui::Image& image) {
        const engine::Vector2 size = image.rectTransform()->size();
        const float radius = *std::min_element(image.cornerRadii.begin(), image.cornerRadii.end());
        return radius >= 0.45f * std::min(size.x, size.y);
    }

    // The nearest object above `from` whose image is a plate for other graphics: a filled,
    // rounded box opaque enough to read as a card.
    static const engine::ui::RectTransform* CardOf(const engine::Transform& from) {
        for (const engine::Transform* t = from.parent(); t != nullptr; t = t->parent()) {
            if (t->gameObject().GetComponent<engine::ui::RectMask2D>() != nullptr) {
                return nullptr;  // what a mask holds is clipped to it, not spilled
            }
            const auto* image = t->gameObject().GetComponent<engine::ui::Image>();
            if (image != nullptr && image->isActiveAndEnabled() && image->shape == engine::ShapeKind::Rect &&
                image->color().a * image->tint().a >= 0.5f && image->fillMethod == engine::FillMethod::None &&
                !IsPill(*image)) {
                return image->rectTransform();
            }
        }
        return nullptr;
    }

    void CheckContainer(const Seen& seen, const engine::Rect& screen) {
        const engine::ui::RectTransform& rect = UnitOf(*seen.graphic->rectTransform());
        const engine::Rect r = rect.screenRect();
        if (seen.clip) {
            return;  // clipped by a mask: what is out of it is not drawn
        }
        const engine::Rect seenPart = r.Intersect(screen);
        if (!Inside(r, screen) && seenPart.width > 0 && seenPart.height > 0) {  // wholly out: parked
            problems_.push_back(fmt::format("{} {} is cut by the screen's edge", PathOf(rect), Describe(r)));
        }
        const engine::ui::RectTransform* card = CardOf(rect);
        if (card == nullptr || Overhangs(rect, card)) {
            return;
        }
        if (!Inside(r, card->screenRect())) {
            problems_.push_back(fmt::format("{} {} spills out of {} {}", PathOf(rect), Describe(r),
                                            PathOf(*card), Describe(card->screenRect())));
        }
    }

    static bool Under(const engine::Transform& t, const engine::Transform& root) {
        for (const engine::Transform* p = &t; p != nullptr; p = p->parent()) {
            if (p == &root) {
                return true;
            }
        }
        return false;
    }

    void CheckControls(const std::vector<Seen>& seen) {
        struct Control {
            const engine::ui::Selectable* selectable;
            engine::Rect rect;
        };
        std::vector<Control> controls;
        for (const Seen& s : seen) {
            const engine::ui::Selectable* selectable = ControlOf(*s.graphic);
            if (selectable == nullptr || !selectable->isActiveAndEnabled() || !selectable->IsInteractable() ||
                s.clip || !s.blocksRaycasts ||
                std::any_of(controls.begin(), controls.end(),
                            [&](const Control& c) { return c.selectable == selectable; })) {
                continue;
            }
            controls.push_back({selectable, engine::ui::RectOf(*selectable)->screenRect()});
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Control& a = controls[i];
                const Control& b = controls[j];
                const engine::Transform& ta = a.selectable->transform();
                const engine::Transform& tb = b.selectable->transform();
                if (!Overlap(a.rect, b.rect) || Under(ta, tb) || Under(tb, ta)) {
                    continue;
                }
                const engine::Vector2 at = a.rect.Intersect(b.rect).center();
                if (!Apart(seen, TopOf(seen, ta, at), TopOf(seen, tb, at), ta, tb)) {
                    problems_.push_back(fmt::format("controls {} {} and {} {} overlap", PathOf(ta),
                                                    Describe(a.rect), PathOf(tb), Describe(b.rect)));
                }
            }
        }
        for (const Seen& s : seen) {
            const auto* text = dynamic_cast<const engine::ui::Text*>(s.graphic);
            if (text == nullptr || s.clip || s.order >= rules_.floatingOrder ||
                Overhangs(text->transform(), nullptr)) {
                continue;  // a toast's text is held to the rule of toasts below
            }
            const engine::Rect drawn = DrawnText(*text);
            const float margin = rules_.textMargin * text->canvas()->scaleFactor();
            const engine::Rect near{drawn.x - margin, drawn.y - margin, drawn.width + 2 * margin,
                                    drawn.height + 2 * margin};
            for (const Seen& other : seen) {
                const engine::ui::RectTransform& icon = UnitOf(*other.graphic->rectTransform());
                // What a mask clips of the icon is not drawn over.
                const engine::Rect box =
                    other.clip ? icon.screenRect().Intersect(*other.clip) : icon.screenRect();
                if (&icon != other.graphic->rectTransform() && !Under(text->transform(), icon) &&
                    Overlap(drawn, box) && !Apart(seen, s.stack, other.stack, text->transform(), icon)) {
                    problems_.push_back(fmt::format("text \"{}\" of {} {} runs over the icon {} {}",
                                                    engine::ui::StripRichText(text->text()),
                                                    PathOf(text->transform()), Describe(drawn), PathOf(icon),
                                                    Describe(box)));
                }
            }
            for (const Control& c : controls) {
                const engine::Transform& control = c.selectable->transform();
                if (!Overlap(near, c.rect) || Under(text->transform(), control)) {
                    continue;
                }
                const engine::Vector2 at = near.Intersect(c.rect).center();
                if (!Apart(seen, s.stack, TopOf(seen, control, at), text->transform(), control)) {
                    problems_.push_back(fmt::format("text \"{}\" of {} {} crowds the control {} {}",
                                                    engine::ui::StripRichText(text->text()),
                                                    PathOf(text->transform()), Describe(drawn),
                                                    PathOf(control), Describe(c.rect)));
                }
            }
        }
        // A toast may pass over a plain screen, not over the popup the player is busy with: the
        // controls over the topmost dimmer.
        std::optional<Stack> popupLayer;
        for (const Seen& s : seen) {
            if (s.order < rules_.floatingOrder && s.blocksRaycasts && s.graphic->raycastTarget &&
                CoversScreen(*s.graphic) && ControlOf(*s.graphic) == nullptr) {
                popupLayer = std::max(popupLayer.value_or(s.stack), s.stack);
            }
        }
        for (const Seen& s : seen) {
            if (s.order < rules_.floatingOrder || !popupLayer) {
                continue;
            }
            const engine::Rect r = s.graphic->rectTransform()->screenRect();
            for (const Control& c : controls) {
                const Stack control = TopOf(seen, c.selectable->transform(), r.Intersect(c.rect).center());
                if (Overlap(r, c.rect) && !Under(s.graphic->transform(), c.selectable->transform()) &&
                    control > *popupLayer && std::get<0>(control) < s.order) {
                    problems_.push_back(fmt::format("{} {} floats over the control {} {}",
                                                    PathOf(s.graphic->transform()), Describe(r),
                                                    PathOf(c.selectable->transform()), Describe(c.rect)));
                }
            }
        }
    }

    // The control a graphic belongs to: its own, or the one it is the target graphic of.
    static const engine::ui::Selectable* ControlOf(const engine::ui::Graphic& graphic) {
        if (const auto* own = graphic.GetComponent<engine::ui::Selectable>()) {
            return own;
        }
        for (const engine::Transform* p = graphic.transform().parent(); p != nullptr; p = p->parent()) {
            const auto* found = p->gameObject().GetComponent<engine::ui::Selectable>();
            if (found != nullptr && found->targetGraphic.Get() == &graphic) {
                return found;
            }
        }
        return nullptr;
    }

    // The topmost place of what `root` draws over the point, or anywhere when nothing of it is there.
    static Stack TopOf(const std::vector<Seen>& seen, const engine::Transform& root, engine::Vector2 at) {
        constexpr Stack kNone{std::numeric_limits<int>::min(), 0, 0};
        Stack over = kNone;
        Stack anywhere = kNone;
        for (const Seen& s : seen) {
            if (Under(s.graphic->transform(), root)) {
                anywhere = std::max(anywhere, s.stack);
                if (s.graphic->rectTransform()->screenRect().Contains(at)) {
                    over = std::max(over, s.stack);
                }
            }
        }
        return over != kNone ? over : anywhere;
    }

    // Whether something that takes every touch over the whole screen lies between the two places (a
    // popup's dimmer): then the two are on layers of their own.
    [[nodiscard]] bool Apart(const std::vector<Seen>& seen, Stack a, Stack b, const engine::Transform& ofA,
                             const engine::Transform& ofB) const {
        const Stack low = std::min(a, b);
        const Stack high = std::max(a, b);
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
            const engine::Transform& t = s.graphic->transform();
            return s.stack > low && s.stack < high && s.blocksRaycasts && s.graphic->raycastTarget &&
                   CoversScreen(*s.graphic) && !Under(ofA, t) && !Under(ofB, t);
        });
    }

    // The box the text's lines take inside its rectangle, by its alignment, in screen pixels.
    [[nodiscard]] static engine::Rect DrawnText(const engine::ui::Text& text) {
        const engine::ui::RectTransform& rect = *text.rectTransform();
        const engine::Rect box = rect.screenRect();
        const float scale = rect.size().x > 0 ? box.width / rect.size().x : 1;
        const engine::Vector2 used = text.Measure(text.EffectiveFontSize(), rect.size().x) * scale;
        const int anchor = static_cast<int>(text.alignment);
        const float column = static_cast<float>(anchor % 3) / 2;   // left, centre, right
        const float row = 1 - static_cast<float>(anchor / 3) / 2;  // upper, middle, lower
        return {box.x + (box.width - used.x) * column, box.y + (box.height - used.y) * row, used.x, used.y};
    }

    [[nodiscard]] bool CoversScreen(const engine::ui::Graphic& graphic) const {
        const engine::Rect r = graphic.rectTransform()->screenRect();
        return r.width >= 0.9f * static_cast<float>(engine_.screen().width) &&
               r.height >= 0.9f * static_cast<float>(engine_.screen().height);
    }

    engine::Engine& engine_;
    LayoutAuditRules rules_;
    std::vector<std::string> problems_;
};

}  // namespace test
