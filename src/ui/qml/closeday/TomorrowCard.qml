pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Tomorrow's first project, one chip per candidate as a radio group, and the first small
// step to find there in the morning.
Card {
    id: card

    property string chosenId: ""
    property alias stepText: step.text

    signal chosen(string id)
    signal submitted

    objectName: "closeDayTomorrow"
    padding: 20

    function chooseNeighbour(offset: int) {
        const projects = Day.activeProjects;
        let at = 0;
        for (let i = 0; i < projects.length; ++i) {
            if (projects[i].id === card.chosenId)
                at = i;
        }
        const next = Math.max(0, Math.min(projects.length - 1, at + offset));
        card.chosen(projects[next].id);
        chips.itemAt(next).forceActiveFocus(Qt.TabFocusReason);
    }

    Column {
        width: parent.width
        spacing: 16

        Flow {
            objectName: "closeDayProjects"
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: Messages.t("shutdown.tomorrowTitle")

            Repeater {
                id: chips

                model: Day.activeProjects

                delegate: ToggleChip {
                    id: chip

                    required property project modelData

                    objectName: "closeDayChip-" + chip.modelData.id
                    chosen: chip.modelData.id === card.chosenId
                    dotColour: chip.modelData.colour
                    iconText: chip.modelData.icon
                    text: chip.modelData.name
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: chip.modelData.name
                    onClicked: card.chosen(chip.modelData.id)
                    Keys.onLeftPressed: card.chooseNeighbour(-1)
                    Keys.onRightPressed: card.chooseNeighbour(1)
                }
            }
        }

        Text {
            id: stepLabel

            width: parent.width
            text: Messages.t("shutdown.firstStep")
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: Theme.h3Size
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        QmTextArea {
            id: step

            objectName: "closeDayStep"
            width: parent.width
            // Three lines tall at least; grows with a longer step.
            implicitHeight: Math.max(3 * metrics.lineSpacing + topPadding + bottomPadding, contentHeight + topPadding + bottomPadding)
            placeholderText: Messages.t("focus.breadcrumbPlaceholder")
            Accessible.name: stepLabel.text
            Keys.onPressed: event => {
                const submit = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
                if (submit && (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))) {
                    event.accepted = true;
                    card.submitted();
                }
            }

            FontMetrics {
                id: metrics

                font: step.font
            }
        }
    }
}
