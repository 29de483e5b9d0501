import QtQuick
import Quillmoth

// "Just 5 minutes": starting is the hard part, so offer a short start.
QmButton {
    id: starter

    property real minutes: Day.settings.starterMinutes || 5
    property string label: ""

    objectName: "starterButton"
    variant: "secondary"
    size: "lg"
    iconText: "⏱️"
    tooltip: Messages.t("today.starterHint")
    text: label !== "" ? label : Messages.t("today.starter", { "count": minutes })
}
