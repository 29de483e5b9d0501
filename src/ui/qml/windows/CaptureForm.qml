pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Quillmoth

// One line to park a thought (or note a task for today): Enter saves, Escape
// closes and keeps the text until the next opening, Enter on a blank line
// just closes. Every opening starts afresh with the keyboard in the field.
FocusScope {
    id: form

    required property CaptureBridge capture
    property bool asTask: false
    property string projectId: ""
    property bool saved: false
    property int savedCount: 0

    implicitWidth: 544
    implicitHeight: 116

    function reset() {
        savedTimer.stop();
        saved = false;
        asTask = false;
        projectId = "";
        field.text = "";
        field.forceActiveFocus();
    }

    function submit() {
        if (saved)
            return;
        const outcome = capture.submit(field.text, projectId, asTask);
        if (outcome === CaptureBridge.Blank) {
            capture.done();
            return;
        }
        // A failed write keeps everything as typed.
        if (outcome !== CaptureBridge.Saved)
            return;
        saved = true;
        ++savedCount;
        field.text = Messages.t("capture.saved");
        savedTimer.restart();
    }

    Connections {
        target: form.capture

        function onOpened() {
            form.reset();
        }
    }

    // A field focused in a hidden window blinks its cursor, waking the program twice a second
    // all day: it takes the keyboard only while its window shows.
    Component.onCompleted: {
        if (form.Window.window && form.Window.window.visible)
            field.forceActiveFocus();
    }

    Connections {
        target: form.Window.window

        function onVisibleChanged() {
            if (!form.Window.window.visible)
                field.focus = false;
        }
    }

    Timer {
        id: savedTimer

        interval: 450
        onTriggered: {
            form.saved = false;
            field.text = "";
            form.capture.done();
        }
    }

    SoftShadow {
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
    }

    Item {
        anchors.fill: parent
        anchors.margins: 12

        Mascot {
            id: mascot

            x: 4
            y: 2
            size: 36
            pose: form.saved ? "nod" : "idle"
            playKey: form.savedCount
            cutColour: Theme.surface
        }

        TextField {
            id: field

            objectName: "qm-capture"
            anchors.left: mascot.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            y: 0
            height: 40
            leftPadding: 4
            rightPadding: 4
            readOnly: form.saved
            focus: true
            color: form.saved ? Theme.tealStrong : Theme.text
            placeholderText: Messages.t("capture.placeholder")
            placeholderTextColor: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.7)
            selectionColor: Theme.coralSoft
            selectedTextColor: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: 20
            selectByMouse: true
            Accessible.name: Messages.t("capture.label")
            Keys.onReturnPressed: form.submit()
            Keys.onEnterPressed: form.submit()
            Keys.onEscapePressed: form.capture.done()

            background: Item {}
        }

        Flickable {
            objectName: "captureChips"
            anchors.left: field.left
            anchors.leftMargin: field.leftPadding
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 32
            contentWidth: chips.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chips

                spacing: 8

                ToggleChip {
                    objectName: "captureAsTask"
                    focusPolicy: Qt.NoFocus
                    iconText: "✅"
                    text: Messages.t("capture.asTask")
                    chosen: form.asTask
                    onClicked: {
                        form.asTask = !form.asTask;
                        field.forceActiveFocus();
                    }
                }

                Row {
                    objectName: "captureProjects"
                    visible: !form.asTask && form.capture.projects.count > 0
                    spacing: 8
                    Accessible.role: Accessible.Grouping
                    Accessible.name: Messages.t("parking.tag")

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 4
                        text: Messages.t("parking.tag")
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }

                    Repeater {
                        model: form.capture.projects

                        ToggleChip {
                            required property string projectId
                            required property string projectName
                            required property string projectIcon

                            objectName: "captureProject"
                            focusPolicy: Qt.NoFocus
                            iconText: projectIcon
                            text: projectName
                            chosen: form.projectId === projectId
                            onClicked: {
                                form.projectId = chosen ? "" : projectId;
                                field.forceActiveFocus();
                            }
                        }
                    }
                }
            }
        }
    }
}
