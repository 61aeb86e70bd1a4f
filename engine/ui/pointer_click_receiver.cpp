/*
 * Turns a pointer click into a PointerClick that holds both screen and local coordinates, and
 * hands it to onClick.
 */
#include "engine/ui/pointer_click_receiver.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void PointerClickReceiver::OnPointerClick(PointerEventData& eventData) {
    PointerClick click;
    click.screenPosition = eventData.position;
    if (const RectTransform* rt = RectOf(*this)) {
        click.localPosition = rt->ScreenToLocal(eventData.position);
    } else {
        // A plain transform has no rectangle, so the point takes the object's own world depth.
        const Vector3 local = transform().InverseTransformPoint(
            {eventData.position.x, eventData.position.y, transform().position().z});
        click.localPosition = {local.x, local.y};
    }
    click.eventData = &eventData;
    onClick.Invoke(click);
}

}  // namespace engine::ui
