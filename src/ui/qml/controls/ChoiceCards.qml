pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillmoth

// A radio group of equal-width cards in one row. `options` is a list of
// { value, label, hint }. Only the chosen card takes Tab; the arrow keys move
// the choice and wrap around at the ends. Picking only signals `chosen`.
Item {
    id: group

    property var options: []
    property var value
    property string label: ""

    signal chosen(var value)

    readonly property int chosenIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return i;
        }
        return -1;
    }

    implicitWidth: 360
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    function choose(index) {
        const count = options.length;
        if (count === 0)
            return;
        const wrapped = ((index % count) + count) % count;
        // Focus moves before the choice does: the card losing the choice may not stop
        // taking Tab while it still has the focus. The owner stores the choice and feeds
        // it back through `value`, which stays bound.
        repeater.itemAt(wrapped).forceActiveFocus(Qt.TabFocusReason);
        chosen(options[wrapped].value);
    }

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        Repeater {
            id: repeater

            model: group.options

            delegate: Rectangle {
                id: card

                required property var modelData
                required property int index
                readonly property bool isChosen: index === group.chosenIndex

                objectName: "choice-" + modelData.value
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: column.implicitHeight + 24
                radius: 12
                color: isChosen ? Theme.coralSoft : Theme.surface
                border.width: isChosen ? 2 : 1
                border.color: isChosen ? Theme.coral : Theme.border
                activeFocusOnTab: isChosen || (group.chosenIndex < 0 && index === 0)
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isChosen
                property bool pressTarget: true

                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) {
                        group.choose(index + 1);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) {
                        group.choose(index - 1);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return) {
                        group.choose(index);
                        event.accepted = true;
                    }
                }

                Column {
                    id: column

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 12
                    spacing: 2

                    Text {
                        width: parent.width
                        text: card.modelData.label
                        color: card.isChosen ? Theme.text : Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }

                    Text {
                        width: parent.width
                        visible: !!card.modelData.hint
                        text: card.modelData.hint || ""
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        wrapMode: Text.Wrap
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: group.choose(card.index)
                }

                FocusRing {
                    visible: card.activeFocus
                    target: card
                }
            }
        }
    }
}
