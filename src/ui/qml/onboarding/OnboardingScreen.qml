pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// The first-run welcome: greeting, projects, habits, hours, ready. Nothing is stored
// until the hours step is done (or the sample is loaded), and then all at once.
Item {
    id: screen

    property string titleKey: ""
    property var params: ({})
    property var query: ({})

    property int step: 0
    // The furthest step shown so far: a step is made when first reached and
    // kept, so going back finds it as it was left.
    property int reached: 0
    property var chosenHabits: ["walk", "stretch"]
    readonly property int stepsCounted: 3

    objectName: "onboardingScreen"

    function skip() {
        if (Day.updateSettings({ "onboardingDone": true }))
            App.router.navigate("/");
    }

    function goTo(next) {
        step = next;
        frame.contentItem.contentY = 0;
        Qt.callLater(screen.focusStep); // qmllint disable type
    }

    function focusStep() {
        switch (step) {
        case 0:
            welcome.focusFirst();
            break;
        case 1:
            (projectsStep.itemAt(0) as TourProjects).focusLast();
            break;
        case 2:
            (habitsStep.itemAt(0) as TourHabits).focusFirst();
            break;
        case 3:
            (hoursStep.itemAt(0) as TourHours).focusFirst();
            break;
        case 4:
            (finishStep.itemAt(0) as TourFinish).focusFirst();
            break;
        }
    }

    function toggleHabit(key) {
        const at = chosenHabits.indexOf(key);
        const next = chosenHabits.slice();
        if (at >= 0)
            next.splice(at, 1);
        else if (next.length < 3)
            next.push(key);
        chosenHabits = next;
    }

    function goOn() {
        if (step < 3) {
            goTo(step + 1);
            return;
        }
        const names = [];
        for (let i = 0; i < projectNames.count; ++i)
            names.push(projectNames.get(i).name);
        const hours = hoursStep.itemAt(0) as TourHours;
        if (Tour.finish(names, chosenHabits, hours.workStart, hours.workEnd, hours.lunchEnabled))
            goTo(4);
    }

    function loadSample() {
        if (Tour.loadSample())
            goTo(4);
    }

    onStepChanged: reached = Math.max(reached, step)
    Component.onCompleted: Qt.callLater(screen.focusStep) // qmllint disable type

    ListModel {
        id: projectNames

        ListElement {
            name: ""
        }
    }

    PageFrame {
        id: frame

        anchors.fill: parent

        Item {
            width: parent.width
            implicitHeight: body.implicitHeight
            height: implicitHeight

            Column {
                id: body

                width: Math.min(parent.width, 576)
                x: (parent.width - width) / 2
                spacing: 32

                Item {
                    width: body.width
                    height: Math.max(mark.height, skipButton.height)

                    Wordmark {
                        id: mark

                        size: 24
                        anchors.verticalCenter: parent.verticalCenter
                    }

                    QmButton {
                        id: skipButton

                        objectName: "onboardingSkip"
                        visible: screen.step < 4
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        variant: "ghost"
                        size: "sm"
                        text: Messages.t("onboarding.skip")
                        onClicked: screen.skip()
                    }
                }

                Column {
                    width: body.width
                    spacing: 10
                    visible: screen.step >= 1 && screen.step <= 3

                    Text {
                        objectName: "onboardingStep"
                        text: Messages.t("onboarding.step", {
                            "n": screen.step,
                            "total": screen.stepsCounted
                        })
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                        font.pixelSize: Theme.smallSize
                        font.weight: Font.DemiBold
                        Accessible.role: Accessible.StatusBar
                        Accessible.name: text
                    }

                    Row {
                        spacing: 6
                        Accessible.ignored: true

                        Repeater {
                            model: screen.stepsCounted

                            delegate: Rectangle {
                                required property int index

                                width: index + 1 === screen.step ? 28 : 8
                                height: 8
                                radius: 4
                                color: index + 1 <= screen.step ? Theme.coral : Theme.surface2
                            }
                        }
                    }
                }

                TourWelcome {
                    id: welcome

                    width: body.width
                    visible: screen.step === 0
                    onSetUp: screen.goTo(1)
                    onSample: screen.loadSample()
                }

                Repeater {
                    id: projectsStep

                    model: screen.reached >= 1 ? 1 : 0

                    delegate: TourProjects {
                        width: body.width
                        visible: screen.step === 1
                        names: projectNames
                        onSubmitted: screen.goOn()
                    }
                }

                Repeater {
                    id: habitsStep

                    model: screen.reached >= 2 ? 1 : 0

                    delegate: TourHabits {
                        width: body.width
                        visible: screen.step === 2
                        chosen: screen.chosenHabits
                        onToggled: key => screen.toggleHabit(key)
                    }
                }

                Repeater {
                    id: hoursStep

                    model: screen.reached >= 3 ? 1 : 0

                    delegate: TourHours {
                        width: body.width
                        visible: screen.step === 3
                        workStart: Day.settings.workStart
                        workEnd: Day.settings.workEnd
                        lunchEnabled: Day.settings.lunchEnabled
                        onSubmitted: screen.goOn()
                    }
                }

                Repeater {
                    id: finishStep

                    model: screen.reached >= 4 ? 1 : 0

                    delegate: TourFinish {
                        width: body.width
                        visible: screen.step === 4
                        onStartFirst: {
                            if (Day.openSessionPrompt())
                                App.router.navigate("/");
                        }
                        onLookAround: App.router.navigate("/")
                    }
                }

                Item {
                    visible: screen.step >= 1 && screen.step <= 3
                    width: body.width
                    height: nextButton.height

                    QmButton {
                        objectName: "onboardingBack"
                        variant: "ghost"
                        text: Messages.t("common.back")
                        onClicked: screen.goTo(screen.step - 1)
                    }

                    QmButton {
                        id: nextButton

                        objectName: "onboardingNext"
                        anchors.right: parent.right
                        variant: "primary"
                        text: Messages.t(screen.step === 3 ? "common.done" : "common.next")
                        onClicked: screen.goOn()
                    }
                }
            }
        }
    }

    ActionErrorBanner {
    }
}
