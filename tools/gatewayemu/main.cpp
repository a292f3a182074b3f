// gateway_emulator: a local gateway to rehearse filing against.
//
//     gateway_emulator [--port N] [--ca FILE] [--polls N] [--interval S]
//
// Makes a certificate authority of its own for this run, writes its
// certificate to FILE (default "gateway-emulator-ca.pem" in the current
// folder), serves HTTPS on 127.0.0.1 and prints the lines to put into
// "BM2002FBI.INI". It acknowledges a submission, answers N polls (default
// 2) with acknowledgements, then the response; deletes, lists, and reports
// each request it receives. Stop it with Ctrl+C.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "tools/gatewayemu/GatewayEmulator.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("A local gateway to rehearse filing against.");
    options.addHelpOption();
    const QCommandLineOption port("port", "Port to listen on (0 takes a free one).", "N", "8443");
    const QCommandLineOption ca("ca", "File the authority's certificate is written to.", "FILE",
                                "gateway-emulator-ca.pem");
    const QCommandLineOption polls("polls", "Polls acknowledged before the response.", "N", "2");
    const QCommandLineOption interval("interval", "PollInterval named in the replies, in seconds.", "S", "2");
    options.addOptions({port, ca, polls, interval});
    options.process(app);

    const gatewayemu::TKeyPair authority = gatewayemu::MakeAuthority("Gateway emulator test authority", 30);
    const gatewayemu::TKeyPair server =
        gatewayemu::MakeServerCertificate(authority, {"localhost", "127.0.0.1"}, 0, 30);
    QFile caFile(options.value(ca));
    if (!caFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || caFile.write(authority.CertificatePem) < 0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(options.value(ca)));
        return 1;
    }
    caFile.close();

    gatewayemu::TGatewayEmulator emulator;
    emulator.PollsBeforeResponse = options.value(polls).toInt();
    emulator.PollInterval = std::max(1, options.value(interval).toInt());
    if (!emulator.Start(server, static_cast<quint16>(options.value(port).toUInt()))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%s: %s\n", qPrintable(options.value(port)),
                     qPrintable(emulator.errorString()));
        return 1;
    }
    std::printf("Gateway emulator on %s\n\nIn BM2002FBI.INI, section [Servers]:\n"
                "  TestServer=%s\n  UseTestServer=1\n  ExtraCAFile=%s\n\n",
                qPrintable(emulator.Url()), qPrintable(emulator.Url()),
                qPrintable(QFileInfo(caFile).absoluteFilePath()));
    std::fflush(stdout);
    QObject::connect(&emulator, &gatewayemu::TGatewayEmulator::RequestReceived, [&] {
        const gatewayemu::TRequest& r = emulator.Requests.back();
        std::printf("%s %s%s%s\n", qPrintable(r.Kind), qPrintable(r.CorrelationID),
                    r.WellFormed ? "" : " (not well-formed XML)",
                    r.Kind == "submission" && r.IRmarkSent != r.IRmarkComputed ? " (IRmark does not match)" : "");
        std::fflush(stdout);
    });
    return app.exec();
}
