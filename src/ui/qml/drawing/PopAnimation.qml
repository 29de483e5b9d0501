import QtQuick
import Quillmoth

// qm-pop: fades in from 90 % size, overshoots a little and settles.
SequentialAnimation {
    id: pop

    property Item target

    PropertyAction {
        target: pop.target
        property: "opacity"
        value: Theme.reducedMotion ? 1 : 0
    }
    PropertyAction {
        target: pop.target
        property: "scale"
        value: Theme.reducedMotion ? 1 : 0.9
    }
    ParallelAnimation {
        NumberAnimation {
            target: pop.target
            property: "opacity"
            to: 1
            duration: Theme.duration(192)
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: pop.target
            property: "scale"
            to: 1.03
            duration: Theme.duration(192)
            easing.type: Easing.OutCubic
        }
    }
    NumberAnimation {
        target: pop.target
        property: "scale"
        to: 1
        duration: Theme.duration(128)
        easing.type: Easing.OutCubic
    }
}
