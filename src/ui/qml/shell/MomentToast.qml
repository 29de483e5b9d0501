import QtQuick
import QtQuick.Controls.Basic
import Quillmoth

// The mascot's moment in the bottom right corner: pops in, holds confetti when
// asked, and goes away when pressed or after its time (4.2 s with confetti,
// 3.2 s without); a new moment starts the count again.
Button {
    id: toast

    property bool narrow: false
    property bool shown: false
    property string pose: "idle"
    property string textKey: ""
    property var params: ({})
    property bool confetti: false
    property int momentKey: 0
    // The moment whose confetti last burst; a new one bursts it again.
    property int burstKey: 0

    signal dismissed

    objectName: "momentToast"
    visible: shown
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.rightMargin: narrow ? 16 : 24
    anchors.bottomMargin: narrow ? 80 : 24
    padding: 10
    rightPadding: 22
    text: textKey !== "" ? Messages.t("moments." + textKey, params) : ""
    Accessible.role: Accessible.StatusBar
    Accessible.name: text
    z: 50

    onClicked: dismissed()
    onMomentKeyChanged: restart()
    onShownChanged: restart()
    Component.onCompleted: restart()

    function restart() {
        if (!shown) {
            lifetime.stop();
            return;
        }
        lifetime.interval = confetti ? 4200 : 3200;
        lifetime.restart();
        popIn.restart();
        burstKey = momentKey;
    }

    Timer {
        id: lifetime

        onTriggered: toast.dismissed()
    }

    PopAnimation {
        id: popIn

        target: toast
    }

    contentItem: Row {
        spacing: 10

        Mascot {
            anchors.verticalCenter: parent.verticalCenter
            size: 56
            pose: toast.pose
            playKey: toast.momentKey
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 240)
            text: toast.text
            color: Theme.text
            font.family: Theme.displayFamily
            font.pixelSize: 17
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
    }

    // Between the background and the content, as if part of the background.
    Confetti {
        z: -0.5
        visible: toast.confetti
        playKey: toast.burstKey
    }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: height / 2
        }

        Rectangle {
            anchors.fill: parent
            radius: Math.min(height / 2, 40)
            color: Theme.surface
            border.color: Theme.border
        }
    }
}
