// The configuration daemon's stand-in: the requests of its clients.
#include "standin/configd/configdstandin.h"

#include "standin/configd/configdstandin_p.h"
#include "standin/configd/defaultconfigs.h"
#include "standin/servicenames.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"

#include "annotation.pb.h"

#include <QTimer>

#include <google/protobuf/descriptor.h>

#include <memory>

namespace orv {

using namespace configd;
namespace pb = google::protobuf;

namespace {

// The CHECKING steps report 0, then half, then all of this amount. No real bytes are counted.
constexpr quint32 kCheckBytes = 1u << 20;
// Each file of an update counts as 256 KiB whatever its name, so the byte figures follow directly
// from the number of files done.
constexpr quint32 kFileBytes = 256u * 1024u;

// The configuration extension of component `app` (its number is the app's).
const pb::FieldDescriptor* configExtension(int app)
{
    // The result is null when no extension of AppConfig bears that number, so callers have to test
    // it before use.
    return pb::DescriptorPool::generated_pool()->FindExtensionByNumber(ov::AppConfig::descriptor(), app);
}

// The component whose configuration section is called `section`: first the
// sections of the configuration messages, then the components' own texts
// (a section without a configuration here, like "GateD").
std::optional<int> appOfSection(const std::string& section)
{
    const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
    std::vector<const pb::FieldDescriptor*> extensions;
    pool->FindAllExtensions(ov::AppConfig::descriptor(), &extensions);
    for (const pb::FieldDescriptor* extension : extensions) {
        const pb::Descriptor* type = extension->message_type();
        // An extension that isn't of message type has a null message_type(), hence the test before
        // its options are read.
        if (type && type->options().GetExtension(ov::ini_section) == section)
            return extension->number();
    }
    const pb::EnumDescriptor* apps = ov::Application_descriptor();
    for (int i = 0; i < apps->value_count(); ++i) {
        // Here i is a position in the enum, not the component's number. The number comes from
        // number(), as the two may differ.
        const auto& options = apps->value(i)->options();
        if (options.HasExtension(ov::lex) && options.GetExtension(ov::lex) == section)
            return apps->value(i)->number();
    }
    return std::nullopt;
}

// Applies a change request to a stored configuration: each field that the
// change carries replaces the stored field whole, lists included (a protobuf
// merge would append to them). False when the change carries nothing for its
// component.
bool applyConfigChange(ov::AppConfig& stored, const ov::AppConfig& change)
{
    // The component is taken from the change, so `stored` must be the configuration of that same
    // component. Nothing in `stored` is touched until the change is known to carry something.
    const pb::FieldDescriptor* extension = configExtension(change.app());
    if (!extension || !change.GetReflection()->HasField(change, extension))
        return false;
    const pb::Message& sent = change.GetReflection()->GetMessage(change, extension);
    pb::Message* target = stored.GetReflection()->MutableMessage(&stored, extension);
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields reports only fields that are set and lists that have entries. An empty list in a
    // change is therefore not seen, and the stored list stays as it is.
    sent.GetReflection()->ListFields(sent, &fields);
    for (const pb::FieldDescriptor* field : fields)
        target->GetReflection()->ClearField(target, field);
    // `sent` is const, so the unknown fields are stripped from a copy. ListFields doesn't report
    // them, so they weren't cleared in the target, and merging would add them to it.
    std::unique_ptr<pb::Message> copy(sent.New());
    copy->CopyFrom(sent);
    copy->GetReflection()->MutableUnknownFields(copy.get())->Clear();
    // Every field it holds is clear in the target now, so merging copies.
    target->MergeFrom(*copy);
    // True means that the change carried the component's part, not that a value differs from
    // before.
    return true;
}

} // namespace

// --- requests --------------------------------------------------------------

void ConfigdStandin::handleFrame(StandinConnection* connection, const QByteArray& body)
{
    In request;
    if (!acceptRequest(connection, body, request))
        return;
    // Looked up at each use: answering may close the connection, which
    // removes its entry.
    const int id = connection->id();
    switch (request.tag()) {
    case In::GET_SE_REQUEST: {
        // The component information follows the answer, also when the answer carries a scripted
        // error.
        Out message;
        message.set_tag(Out::GET_SE_RESPONSE);
        answer(connection, message, scriptedError(connection, Out::GET_SE_RESPONSE));
        sendAppInfo(connection);
        break;
    }
    case In::GET_FCHECK_REQUEST:
        onPeerSocket(connection, Out::GET_FCHECK_RESPONSE, QString::fromLatin1(kFcheckServiceName), ov::APP_FILE_CHECK,
                     ov::EC_NO_FILE_CHECK);
        break;
    case In::GET_CXAGENT_REQUEST:
        onPeerSocket(connection, Out::GET_CXAGENT_RESPONSE, QString::fromLatin1(kCxagentServiceName), ov::APP_CXAGENT,
                     ov::EC_NO_CXAGENT);
        break;
    case In::SUBSCRIBE_TO_CONFIG:
        // Subscribing is answered with the configuration itself, and a repeated subscription sends
        // it again.
        m_subscriptions[id].configs.insert(request.app());
        sendConfig(connection, request.app());
        break;
    case In::SET_CONFIG_REQUEST:
        onSetConfig(connection, request);
        break;
    // The four requests share one handler, which reads the monitor and the direction back from the
    // tag.
    case In::START_CORVEL_REQUEST:
    case In::STOP_CORVEL_REQUEST:
    case In::START_GATE_REQUEST:
    case In::STOP_GATE_REQUEST:
        onSwitchMonitor(connection, request);
        break;
    case In::GET_CERTIFICATE_REQUEST: {
        Out message;
        message.set_tag(Out::GET_CERTIFICATE_RESPONSE);
        int error = scriptedError(connection, Out::GET_CERTIFICATE_RESPONSE);
        // A scripted error wins over a missing component, and that one over an empty certificate.
        // The certificate is fetched only when no error stands.
        if (!error && !isInstalled(ov::APP_GATED))
            error = ov::EC_NOT_INSTALLED;
        if (!error) {
            const QByteArray pem = certificate();
            if (pem.isEmpty())
                error = ov::EC_UNEXPECTED_ERROR;
            else
                message.set_certificate(pem.toStdString());
        }
        answer(connection, message, error);
        break;
    }
    case In::SET_LEXMAP_REQUEST:
        onSetLexmap(connection, request);
        break;
    case In::SUBSCRIBE_TO_APPINFO:
        m_subscriptions[id].appInfo = true;
        sendAppInfo(connection);
        break;
    case In::MY_APPINFO_NOTIFICATION:
        // Recorded above; there is no answer.
        break;
    case In::CONNECT_TO_CX_REQUEST:
        onConnectToCx(connection, request);
        break;
    case In::DISCONNECT_FROM_CX_REQUEST:
        onDisconnectFromCx(connection, request);
        break;
    case In::SUBSCRIBE_TO_INCIDENTS:
        // Nothing is sent at this point, unlike the subscriptions to component information and
        // updates, which send the current state at once.
        m_subscriptions[id].incidents = true;
        break;
    case In::SUBSCRIBE_TO_STAT:
        m_subscriptions[id].stat = true;
        // Called after the flag is set, so that the new subscriber is already in m_subscriptions
        // when the timer is reconsidered.
        updateStatTimer();
        break;
    case In::SUBSCRIBE_TO_UPDATE:
        m_subscriptions[id].update = true;
        sendUpdate(connection);
        break;
    case In::START_UPDATE_REQUEST:
        onStartUpdate(connection, request);
        break;
    case In::STOP_UPDATE_REQUEST:
        onStopUpdate(connection);
        break;
    case In::AUTH_REQUEST:
        onAuth(connection, request);
        break;
    case In::REVOKE_TOKEN_REQUEST:
        onRevokeToken(connection, request);
        break;
    default:
        qCInfo(lcStandin()).noquote() << name() << "ignores" << envelopeTagName(request) << "(" << request.tag()
                                      << "): no program sends it";
        break;
    }
}

// Answers with the path of another service's socket, or with `missing` when that service can't be
// reached. Without a context the path stays empty, which ends in `missing` too.
void ConfigdStandin::onPeerSocket(StandinConnection* connection, Out::MessageTag tag, const QString& service,
                                  ov::Application app, ov::ErrorCode missing)
{
    Out message;
    message.set_tag(tag);
    int error = scriptedError(connection, tag);
    const QString path = context() ? context()->peerSocketPath(service) : QString();
    // The agent serves its clients only while the computer is under central
    // protection.
    const bool off = app == ov::APP_CXAGENT && !centralProtectionOn();
    // Three causes share one code: with the agent installed but central protection off, the client
    // gets EC_NO_CXAGENT just as if it were not installed. A scripted error is kept.
    if (!error && (!isInstalled(app) || path.isEmpty() || off))
        error = missing;
    if (!error)
        message.set_socket_path(path.toStdString());
    answer(connection, message, error);
}

// The checks run in a fixed order and the first failure is the answer: scripted error, privilege,
// presence of a configuration, known component. A client without the privilege thus learns nothing
// about the later checks.
void ConfigdStandin::onSetConfig(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::SET_CONFIG_RESPONSE);
    // Set before the checks, so that an error answer names the component as well.
    if (request.has_config())
        message.set_app(request.config().app());
    int error = scriptedError(connection, Out::SET_CONFIG_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    if (!error && !request.has_config())
        error = ov::EC_INVALID_ARGUMENT;
    if (!error && !m_configs.contains(request.config().app()))
        error = ov::EC_UNKNOWN_SECTION;
    if (error) {
        answer(connection, message, error);
        return;
    }
    const ov::Application app = request.config().app();
    // The change is applied to a copy. The stored configuration is replaced through setConfig()
    // alone, inside the notify step below.
    ov::AppConfig changed = m_configs.value(app);
    // A change that carries nothing for its component is answered without an error, and
    // setConfig() isn't called.
    if (!applyConfigChange(changed, request.config())) {
        answer(connection, message);
        return;
    }
    answerAndNotify(connection, message, [&] { setConfig(changed); });
}

// Runs `notify` once, before or after the answer as m_notifyBeforeAnswer says, so that clients can
// be met with either order. It is for successful requests, since the answer gets no error.
// `notify` runs before this returns, which is why callers may capture their locals by reference.
void ConfigdStandin::answerAndNotify(StandinConnection* connection, Out& message, const std::function<void()>& notify)
{
    if (m_notifyBeforeAnswer)
        notify();
    answer(connection, message);
    if (!m_notifyBeforeAnswer)
        notify();
}

// Restores the defaults of the named sections, all or none. The answer lists a result for each
// option, unless a scripted error or a missing privilege stopped the request first; then the list
// stays empty.
void ConfigdStandin::onSetLexmap(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::SET_LEXMAP_RESPONSE);
    int error = scriptedError(connection, Out::SET_LEXMAP_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    QList<int> apps;
    if (!error) {
        for (const ov::LexOption& option : request.lexmap().option()) {
            ov::ErrorCode result = ov::EC_OK;
            const std::optional<int> app = appOfSection(option.key());
            if (option.data_case() != ov::LexOption::DATA_NOT_SET)
                result = ov::EC_NOT_IMPLEMENTED; // only restoring defaults is asked for
            else if (!app)
                result = ov::EC_UNKNOWN_SECTION;
            else
                apps.append(*app);
            auto* item = message.mutable_setres()->add_item();
            item->set_option(option.key());
            item->set_result(result);
            // The first failure becomes the error of the whole answer, and the loop goes on so
            // that the remaining options get their results. With an unknown section, a known one
            // and an option with data, the results are EC_UNKNOWN_SECTION, EC_OK and
            // EC_NOT_IMPLEMENTED, and the answer's error is EC_UNKNOWN_SECTION.
            if (result != ov::EC_OK && !error)
                error = result;
        }
    }
    if (error) {
        answer(connection, message, error);
        return;
    }
    // Nothing is reset unless every section was known.
    answerAndNotify(connection, message, [&] {
        for (int app : qAsConst(apps)) {
            if (!m_configs.contains(app))
                continue; // a section without a configuration here ("GateD")
            // A component without an entry among the defaults falls back to what config() gives
            // for it.
            setConfig(defaultConfigs().value(app, config(ov::Application(app))));
        }
    });
}

// Switches one of two monitors on or off. The answer goes out first, then the state changes, and
// with a step time the monitor passes through Starting or Stopping before it settles.
void ConfigdStandin::onSwitchMonitor(StandinConnection* connection, const In& request)
{
    const bool start = request.tag() == In::START_CORVEL_REQUEST || request.tag() == In::START_GATE_REQUEST;
    const bool corvel = request.tag() == In::START_CORVEL_REQUEST || request.tag() == In::STOP_CORVEL_REQUEST;
    const Out::MessageTag tag = corvel ? (start ? Out::START_CORVEL_RESPONSE : Out::STOP_CORVEL_RESPONSE)
                                       : (start ? Out::START_GATE_RESPONSE : Out::STOP_GATE_RESPONSE);
    Out message;
    message.set_tag(tag);
    int error = scriptedError(connection, tag);
    // Stopping a monitor needs the privilege, starting one doesn't.
    if (!error && !start)
        error = context()->checkPrivilege(request);
    // The gate monitor consists of two components and counts as installed only when both are.
    const bool installed = corvel ? isInstalled(ov::APP_LINUX_CORVEL)
                                  : isInstalled(ov::APP_GATED) && isInstalled(ov::APP_LINUX_FIREWALL);
    if (!error && !installed)
        error = ov::EC_NOT_INSTALLED;
    answer(connection, message, error);
    if (error)
        return;
    const QList<ov::Application> apps = corvel ? QList<ov::Application>{ov::APP_LINUX_CORVEL}
                                               : QList<ov::Application>{ov::APP_GATED, ov::APP_LINUX_FIREWALL};
    // Both components of the gate get the same kind of entry, and an earlier time is overwritten.
    // This happens even if the monitor already was as asked.
    for (ov::Application app : apps)
        (start ? m_startedAt : m_stoppedAt).insert(app, nowSeconds());
    // `monitor` is the key for the switch, the phase and the counter, while `part` is the key for
    // the exit code. They differ for the gate: APP_LINUX_FIREWALL and APP_GATED.
    const ov::Application monitor = corvel ? ov::APP_LINUX_CORVEL : ov::APP_LINUX_FIREWALL;
    const ov::Application part = corvel ? ov::APP_LINUX_CORVEL : ov::APP_GATED;
    // Has to be read before setMonitorSwitch() below, since it compares the state before the
    // request with the one asked for.
    const bool switching = monitorRunning(monitor) != start;
    // A failed monitor that is switched off has ended.
    if (!start)
        m_exitCodes.remove(part);
    // Numbers the requests for this monitor, so that a timer can tell whether it is still the
    // latest. If a start gets 1 and a stop gets 2 before the step is over, the start's timer finds
    // 2 and leaves the monitor alone.
    const int switches = ++m_monitorSwitches[monitor];
    const bool stepping = switching && m_monitorStepMs > 0;
    // The phase is stored before setMonitorSwitch(), so a status sent from there already shows it.
    if (stepping)
        m_monitorPhases.insert(monitor, start ? MonitorPhase::Starting : MonitorPhase::Stopping);
    else
        m_monitorPhases.remove(monitor);
    // The status goes out once, also when the monitor already was as asked.
    const int pushes = m_appInfoPushes;
    setMonitorSwitch(monitor, start);
    // An unchanged counter means that setMonitorSwitch() sent no status, so it is sent here.
    if (pushes == m_appInfoPushes)
        notifyAppInfo();
    // Without a step time a real switch settles at once. A request that changes nothing has
    // nothing to settle.
    if (!stepping) {
        if (switching)
            settleMonitor(monitor, start);
        return;
    }
    QTimer::singleShot(m_monitorStepMs, this, [this, monitor, start, switches] {
        if (m_monitorSwitches.value(monitor) == switches)
            settleMonitor(monitor, start);
    });
}

void ConfigdStandin::onStartUpdate(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::START_UPDATE_RESPONSE);
    int error = scriptedError(connection, Out::START_UPDATE_RESPONSE);
    if (!error && !isInstalled(ov::APP_UPDATE))
        error = ov::EC_NOT_INSTALLED;
    if (!error && isUpdateRunning())
        error = ov::EC_ALREADY_IN_PROGRESS;
    if (error) {
        answer(connection, message, error);
        return;
    }
    // Announces the number that startUpdate() will assign by its own increment: after attempt 7
    // the answer says 8, and startUpdate() then sets 8. Nothing may start another update between
    // the two.
    message.set_attempt_id(m_lastAttemptId + 1);
    answer(connection, message);
    startUpdate(request.has_app() ? request.app() : ov::APP_LINUX_GUI);
}

// Begins an attempt and returns true, or returns false and changes nothing when one is running or
// the updater isn't installed. It checks this itself and doesn't rely on onStartUpdate().
bool ConfigdStandin::startUpdate(ov::Application originator)
{
    if (isUpdateRunning() || !isInstalled(ov::APP_UPDATE))
        return false;
    // Creating the progress message comes first, because updateStep() stops the timer and does
    // nothing else when there is none.
    auto* progress = m_update.mutable_progress();
    progress->set_attempt_id(++m_lastAttemptId);
    progress->set_originator(originator);
    m_updateStep = 0;
    // Step 0 runs at once, so subscribers hear of PREPARING without waiting for the timer. The
    // interval is kept at 1 ms or more, as a zero timer would fire on every pass of the event
    // loop.
    updateStep();
    m_updateTimer->start(qMax(1, m_updateStepMs));
    return true;
}

// Moves the running attempt one step on and notifies. With two files, step 0 is PREPARING, 1 to 3
// CHECKING, 4 to 6 DOWNLOADING, 7 INSTALLING, and 8 finishes with m_updateResult.
void ConfigdStandin::updateStep()
{
    if (!m_update.has_progress()) {
        m_updateTimer->stop();
        return;
    }
    auto* progress = m_update.mutable_progress();
    const int files = m_updateFiles.size();
    const int step = m_updateStep++;
    // PREPARING, three CHECKING, one DOWNLOADING per file and the last one
    // done, INSTALLING, then the result.
    if (step == 0) {
        progress->set_stage(ov::UpdateProgress::PREPARING);
    } else if (step <= 3) {
        progress->set_stage(ov::UpdateProgress::CHECKING);
        progress->mutable_check()->set_bytes_to_check(kCheckBytes);
        // Steps 1, 2 and 3 give 0, 524288 and 1048576 bytes.
        progress->mutable_check()->set_bytes_checked(kCheckBytes / 2 * quint32(step - 1));
    } else if (step <= 4 + files) {
        // Counts the files already done: with two files, steps 4, 5 and 6 give 0, 1 and 2. At 2 no
        // file is left, so the current one is cleared, and at(done) would be out of range. With no
        // files, step 4 reports 0 of 0.
        const int done = step - 4;
        // The details of the stage before are removed, so that a notification carries those of the
        // current stage only.
        progress->clear_check();
        progress->set_stage(ov::UpdateProgress::DOWNLOADING);
        auto* download = progress->mutable_download();
        download->set_files_to_process(quint32(files));
        download->set_files_processed(quint32(done));
        download->set_bytes_to_process(quint32(files) * kFileBytes);
        download->set_bytes_processed(quint32(done) * kFileBytes);
        if (done < files)
            download->set_current_file(m_updateFiles.at(done).toStdString());
        else
            download->clear_current_file();
    } else if (step == 5 + files) {
        progress->clear_download();
        progress->set_stage(ov::UpdateProgress::INSTALLING);
    } else {
        finishUpdate(m_updateResult);
        // finishUpdate() sends its own notification, so the one below must be skipped.
        return;
    }
    notifyUpdate();
}

// Turns the running attempt into the last attempt, for a run that reached its end as well as for
// one the user stopped. The progress must still be there, since the attempt's number and
// originator come from it.
void ConfigdStandin::finishUpdate(ov::ErrorCode code)
{
    m_updateTimer->stop();
    // A copy, not a reference: the next line but one clears the message it is read from.
    const ov::UpdateProgress progress = m_update.progress();
    m_update.clear_progress();
    const quint64 now = nowSeconds();
    auto* result = m_update.mutable_last_attempt();
    // Empties the record of the previous attempt, whose list of updated files would otherwise be
    // added to.
    result->Clear();
    result->set_attempt_id(progress.attempt_id());
    result->set_time(now);
    result->set_exit_code(code);
    result->set_originator(progress.originator());
    // A failed or interrupted attempt leaves the last success time and the state of the bases
    // untouched.
    if (code == ov::EC_OK) {
        for (const QString& file : qAsConst(m_updateFiles))
            result->add_updated_files(file.toStdString());
        m_update.set_last_success_time(now);
        m_update.mutable_base_info()->set_recent_timestamp(now);
        m_update.mutable_base_info()->set_last_update_time(now);
        m_update.mutable_base_info()->set_outdated(false);
    }
    // Sent once everything is in place, so that subscribers see the progress gone and the result
    // present in the same message.
    notifyUpdate();
}

void ConfigdStandin::onStopUpdate(StandinConnection* connection)
{
    Out message;
    message.set_tag(Out::STOP_UPDATE_RESPONSE);
    int error = scriptedError(connection, Out::STOP_UPDATE_RESPONSE);
    if (!error && !isUpdateRunning())
        error = ov::EC_INVALID_STATE;
    // The client gets its answer before finishUpdate() notifies the subscribers of the interrupted
    // attempt.
    answer(connection, message, error);
    if (!error)
        finishUpdate(ov::EC_INTERRUPTED_BY_USER);
}

void ConfigdStandin::onAuth(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::AUTH_RESPONSE);
    int error = scriptedError(connection, Out::AUTH_RESPONSE);
    const QString user = QString::fromStdString(request.auth().user());
    // Without auth data the accessor yields an empty default message, so has_auth() is tested
    // before the credentials are compared. A scripted error skips the comparison.
    if (!error
        && !(request.has_auth()
             && context()->credentialsMatch(user, QString::fromStdString(request.auth().password())))) {
        error = ov::EC_AUTH_FAILED;
    }
    // The log gets the user's name and the outcome, but not the password.
    qCInfo(lcStandin()).noquote() << name() << "login of" << user << (error ? "refused" : "accepted");
    // A token is issued only for an accepted login, so a refused one leaves none behind.
    if (!error)
        message.set_token(context()->tokens().issue().toStdString());
    answer(connection, message, error);
}

void ConfigdStandin::onRevokeToken(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::REVOKE_TOKEN_RESPONSE);
    int error = scriptedError(connection, Out::REVOKE_TOKEN_RESPONSE);
    // Without a token there is nothing to give up, which is no error.
    if (!error && request.has_token() && !context()->tokens().revoke(QByteArray::fromStdString(request.token())))
        error = ov::EC_INVALID_TOKEN;
    answer(connection, message, error);
}

void ConfigdStandin::onConnectToCx(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::CONNECT_TO_CX_RESPONSE);
    int error = scriptedError(connection, Out::CONNECT_TO_CX_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    if (!error && !isInstalled(ov::APP_CXAGENT))
        error = ov::EC_NO_CXAGENT;
    // Reading the server is possible without cx_data too: the default message gives an empty name,
    // which is refused as an invalid argument.
    const QString server = QString::fromStdString(request.cx_data().server());
    if (!error && server.isEmpty())
        error = ov::EC_INVALID_ARGUMENT;
    answer(connection, message, error);
    if (error)
        return;
    // The agent connects first; what the server makes of the station comes
    // after the step.
    const int connects = ++m_cxConnects;
    // Chosen before setCentralProtection(), so that whatever it sends out already reflects the
    // phase. Without a step time the phase is Answered at once and no timer is needed.
    m_cxPhase = m_cxStepMs > 0 ? CxPhase::Connecting : CxPhase::Answered;
    setCentralProtection(true, server);
    if (m_cxPhase == CxPhase::Answered)
        return;
    QTimer::singleShot(m_cxStepMs, this, [this, connects] {
        // A newer connect has raised the counter, so the older timer gives way to it.
        // Disconnecting doesn't raise it, which is why m_cxOn is tested as well.
        if (connects != m_cxConnects || !m_cxOn)
            return;
        m_cxPhase = CxPhase::Answered;
        statusMayHaveChanged();
        emit centralProtectionChanged(centralProtectionOn(), m_cxServer);
    });
}

void ConfigdStandin::onDisconnectFromCx(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::DISCONNECT_FROM_CX_RESPONSE);
    int error = scriptedError(connection, Out::DISCONNECT_FROM_CX_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    // Disconnecting while not connected is no error here. The answer leaves before the protection
    // is switched off.
    answer(connection, message, error);
    if (!error)
        setCentralProtection(false);
}

} // namespace orv
