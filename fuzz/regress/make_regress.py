#!/usr/bin/env python3
"""Writes the regression corpus of hostile shapes, one folder per fuzz target:
colliding hash keys, runs of empty records, deep nesting, huge lengths and
compression bombs. Every target replays its folder in CI; each input must be
refused or read quickly and in little memory.

Usage: python3 fuzz/regress/make_regress.py   (rewrites fuzz/regress/<target>/
and the generated seeds in fuzz/corpus/)
"""
import bz2
import gzip
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
M64 = (1 << 64) - 1


def varint(v):
    v &= M64
    out = bytearray()
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def tag(number, wire):
    return varint((number << 3) | wire)


def ld(number, payload=b""):
    return tag(number, 2) + varint(len(payload)) + payload


def vint(number, value):
    return tag(number, 0) + varint(value)


def raw_length(number, length, tail=b"abc"):
    """A length-delimited field claiming `length` bytes, followed by a few."""
    return tag(number, 2) + varint(length) + tail


def gz(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def old_int_hash(x):
    # The public, invertible mix that keyed maps used before: keys are aimed
    # at one bucket with it.
    x &= M64
    x ^= x >> 33
    x = (x * 0xFF51AFD7ED558CCD) & M64
    x ^= x >> 33
    return x


def old_hash_cluster_keys(count, buckets):
    keys, k = [], 0
    while len(keys) < count:
        if (old_int_hash(k) & (buckets - 1)) < buckets // 64:
            keys.append(k)
        k += 1
    return keys


def similar_ids(count):
    # Six-character hero-like ids differing in their last characters.
    alphabet = "abcdefghijklmnopqrstuvwxyz0123456789"
    out = []
    for i in range(count):
        s, v = "", i
        for _ in range(4):
            s = alphabet[v % 36] + s
            v //= 36
        out.append("hx" + s)
    return out


def nested_groups(depth, number=1):
    return tag(number, 3) * depth + tag(number, 4) * depth


def poly(type_number, sub=b"", base=b""):
    return vint(999999, type_number) + ld(999998, sub) + base


def bsdiff_to(new_bytes, declared=None):
    """A patch whose output is `new_bytes` taken whole from its extra block."""
    ctrl = struct.pack("<qqq", 0, len(new_bytes), 0)
    c, d, e = bz2.compress(ctrl), bz2.compress(b""), bz2.compress(new_bytes)
    size = len(new_bytes) if declared is None else declared
    return b"BSDIFF40" + struct.pack("<qqq", len(c), len(d), size) + c + d + e


def lengths(number):
    return {
        "length-2p31-1": raw_length(number, (1 << 31) - 1),
        "length-2p31": raw_length(number, 1 << 31),
        "length-2p64-1": raw_length(number, M64),
    }


def message_reader():
    # AllKinds: 10 strs, 11 leaves, 12 items (by id), 19 byA (Leaf by a).
    out = {}
    out["colliding-int-keys"] = b"".join(
        ld(19, vint(1, k)) for k in old_hash_cluster_keys(16384, 1 << 15))
    out["similar-string-keys"] = b"".join(ld(12, ld(1, s.encode())) for s in similar_ids(8192))
    out["empty-leaves"] = ld(11) * 65536
    out["empty-strings"] = ld(10) * 65536
    out["deep-groups"] = nested_groups(5000)
    out.update(lengths(10))
    return out


def poly_reader():
    # RequirementHolder: 1 byId (by id), 2 root; Or 101 (10: list), Not 102 (10: one).
    out = {}
    children = ld(10) * 65536
    out["empty-poly-children"] = ld(2, poly(101, children))
    inner = poly(103, vint(10, 1))
    for _ in range(200):
        inner = poly(102, ld(10, inner))
    out["deep-not-chain"] = ld(2, inner)
    out["unknown-types-run"] = b"".join(ld(1, poly(7777 + i % 5, b"", ld(1, b"r%d" % i)))
                                        for i in range(8192))
    out["deep-groups"] = ld(2, nested_groups(5000, 5))
    out.update({k: ld(2, v) for k, v in lengths(999998).items()})
    # A level gate whose first block is no value's fields, replaced by a later
    # one, inside an Or inside a Not: read as the last block.
    gate = vint(999999, 103) + ld(999998, bytes.fromhex("BD41E50DADB9413CB8")) + ld(999998, vint(10, 7))
    out["replaced-block-in-or-in-not"] = ld(2, poly(102, ld(10, poly(101, ld(10, gate)))))
    # Every level's number again after its block: one read per level.
    inner = poly(102)
    for _ in range(60):
        inner = poly(102, ld(10, inner)) + vint(999999, 102)
    out["number-after-block-chain"] = ld(2, inner)
    inner = poly(103, vint(10, 1))
    for _ in range(60):
        inner = poly(102, b"\x41" + b"\0" * 8 + ld(10, inner)) + ld(999998, ld(10, inner))
        if len(inner) > 200000:
            break
    out["blocks-replaced-at-every-level"] = ld(2, inner)
    return out


def config_shapes():
    # GameConfig: 1 maps (MapTemplate by id), 2 heroes (by id), 15 playerLevels
    # (by playerLevel, field 1), 43 bundles (BundleProduct: 1 iapId, 7 requirements).
    out = {}
    out["colliding-int-keys"] = b"".join(
        ld(15, vint(1, k)) for k in old_hash_cluster_keys(16384, 1 << 15))
    out["similar-string-keys"] = b"".join(ld(2, ld(1, s.encode())) for s in similar_ids(8192))
    out["empty-map-templates"] = b"".join(ld(1, ld(1, b"m%d" % i)) for i in range(20000))
    out["bundle-empty-requirements"] = ld(43, ld(1, b"b") + ld(7) * 65536)
    out["deep-groups"] = nested_groups(5000, 50)
    out.update({k: ld(5, v) for k, v in lengths(1).items()})
    return out


def battle_state():
    # BattleTO: 2 progress (BattleOngoingTO: 1 tickNum, 3 chains).
    # Recording: 2 battleTO, 3 events (1 battleEvent poly).
    out = {}
    chains = ld(2, vint(1, 7) + ld(3) * 65536)
    out["empty-chains"] = chains
    out["empty-events"] = ld(3) * 65536
    out["empty-poly-events"] = ld(3, ld(1)) * 32768
    out["deep-groups"] = ld(2, nested_groups(5000, 9))
    out["recording-bomb-empty-chains"] = gz(ld(2, ld(2, ld(3) * (1 << 19))))
    out["recording-bomb-zeros"] = gz(b"\0" * (64 << 20))
    out.update({k: ld(2, v) for k, v in lengths(3).items()})
    return out


def battle_state_ticks():
    # BattleTO: 1 init (6 level id), 2 progress: 1 tick, 3 chains, 4 towers,
    # 7 and 10 the hero and chain counters, 32 scheduled actions (1 tick).
    # Chain: 1 id, 6 hero, 8 position, 22 NPC. Hero: 1 id, 2 template, 4 hp,
    # 6 position, 14 stats, 25 chain id. Each shape reads (an unknown field 999
    # pads the records to what the read's allocation budget asks) and reaches
    # the state check or the ticks on the rules fixture's walled level.
    init = ld(1, ld(6, b"walled-1"))
    at = vint(1, 1000) + vint(2, 1000)
    pad = ld(999, b"p" * 64)
    out = {}
    tower = vint(1, 5) + ld(2, b"tower") + ld(6, at) + ld(14) + pad
    out["towers-one-id"] = init + ld(2, vint(7, 5) + ld(4, tower) * 2048)
    out["past-actions"] = init + ld(2, vint(1, 40) + b"".join(
        ld(32, vint(1, -k)) for k in range(1, 16385)))

    def npc_chain(i):
        hero = vint(1, i) + ld(2, b"goblin") + vint(4, 100) + ld(6, at) + ld(14) + vint(25, i) + pad
        return ld(3, vint(1, i) + ld(6, hero) + ld(8, at) + vint(22, 1) + pad)
    crowd = vint(7, 800) + vint(10, 800) + b"".join(npc_chain(i) for i in range(1, 801))
    out["crowd-on-one-spot"] = init + ld(2, crowd)
    out["deep-groups"] = init + ld(2, nested_groups(5000, 9))
    return out


def map_view():
    # MapViewData: 1 layers (1 name, 2 tiles, 3 z).
    out = {}
    out["bomb-empty-layers"] = gz(ld(1) * (1 << 20))
    out["bomb-empty-tiles"] = gz(ld(1, ld(2) * (1 << 19)))
    out["bomb-zeros"] = gz(b"\0" * (64 << 20))
    out["deep-groups"] = gz(nested_groups(5000, 9))
    out.update({k: gz(v) for k, v in lengths(1).items()})
    out["not-gzip"] = b"\x1f\x8b\x08\x00" + b"\xff" * 64
    return out


def config_patch():
    out = {}
    for name, shape in config_shapes().items():
        out["to-" + name] = bsdiff_to(shape)
    out["declares-2p31"] = bsdiff_to(b"", declared=1 << 31)
    out["declares-2p63-1"] = bsdiff_to(b"", declared=(1 << 63) - 1)
    out["to-zeros"] = bsdiff_to(b"\0" * (4 << 20))
    return out


def json_reader():
    out = {}
    out["deep-arrays"] = b"[" * 20000 + b"]" * 20000
    out["deep-objects"] = b'{"a":' * 50000 + b"1" + b"}" * 50000
    out["deep-unclosed"] = b"[{" * 20000
    out["big-integer"] = b"1" * 100000
    out["big-exponent"] = b"[1e999999999, -1e-999999999, 123456789012345678901234567890]"
    out["bad-utf8"] = b'["\xff\xfe", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"]'
    out["lone-surrogate-escapes"] = b'["\\ud800", "\\udc00\\ud800"]' * 1000
    out["many-keys"] = b"{" + b",".join(b'"%s":%d' % (s.encode(), i)
                                         for i, s in enumerate(similar_ids(20000))) + b"}"
    out["duplicate-keys"] = b"{" + b",".join(b'"k":%d' % i for i in range(20000)) + b"}"
    out["long-string"] = b'"' + b"x" * 200000 + b'"'
    return out


def http_response():
    def resp(head, body=b""):
        return head.replace(b"\n", b"\r\n") + b"\r\n" + body
    out = {}
    out["ok"] = resp(b"HTTP/1.1 200 OK\nContent-Length: 2\n", b"hi")
    for name, n in (("2p31-1", (1 << 31) - 1), ("2p31", 1 << 31), ("2p64-1", M64)):
        out["content-length-" + name] = resp(b"HTTP/1.1 200 OK\nContent-Length: %d\n" % n, b"x")
    out["chunk-2p31"] = resp(b"HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n", b"80000000\r\nxx")
    out["chunk-huge"] = resp(b"HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n",
                             b"ffffffffffffffffff\r\nxx")
    out["body-over-cap"] = resp(b"HTTP/1.1 200 OK\nContent-Length: 200000\n", b"b" * 200000)
    out["body-over-cap-no-length"] = resp(b"HTTP/1.1 200 OK\n", b"b" * 200000)
    out["many-headers"] = resp(b"HTTP/1.1 200 OK\n" + b"".join(b"X-H%d: v\n" % i
                                                              for i in range(4000)))
    out["long-header"] = resp(b"HTTP/1.1 200 OK\nX-Long: " + b"v" * 200000 + b"\n")
    out["status-999"] = resp(b"HTTP/1.1 999 What\nContent-Length: 0\n")
    out["status-500"] = resp(b"HTTP/1.1 500 Oops\nContent-Length: 4\n", b"fail")
    out["redirect-outside"] = resp(b"HTTP/1.1 302 Found\nLocation: http://10.255.255.1/x\n"
                                   b"Content-Length: 0\n")
    out["gzip-bomb"] = resp(b"HTTP/1.1 200 OK\nContent-Encoding: gzip\n", gz(b"\0" * (16 << 20)))
    out["no-status-line"] = b"\x00\xff garbage"
    return out


def battle_commands():
    # Header: seed, level, length, delivery seed; then 6 bytes a command:
    # kind, player, tick, three argument bytes.
    def cmd(kind, player, tick, a=0, b=0, c=0):
        return bytes([kind, player, tick, a, b, c])

    # A length byte of 255 is the longest battle, 119 ticks.
    longest = bytes([0, 1, 255, 11])
    return {
        "truncated-header": b"\x01\x02",
        "header-only": longest,
        "one-tick-flood": longest + b"".join(cmd(0, 1 + i % 2, 1, i) for i in range(200)),
        "beyond-the-cap": longest + b"\xff" * (256 << 10),
        "every-kind-extreme": longest + b"".join(
            cmd(k, p, 255, 255, 255, 255) for k in range(7) for p in range(4)),
        "last-tick-late": bytes([5, 2, 255, 255]) + b"".join(cmd(k, 1 + k % 2, 118, k, k) for k in range(40)),
    }


def frame(payload):
    return struct.pack(">I", len(payload)) + payload


def gateway_reply(inner, status=0, compressed=False, newversion=None):
    header = ld(1, b"1.0.0.0")
    if status:
        header += vint(5, status)
    if compressed:
        header += vint(7, 1)
    if newversion is not None:
        header += ld(4, ld(1, newversion))
    return vint(1, 11) + ld(2, header) + ld(4, inner)


def rpc_response(id_=1, request_type=3, body=b"ok", push=False, error=None):
    out = vint(1, id_) + (vint(2, 1) if push else b"")
    if error is not None:
        out += ld(4, vint(1, error) + ld(2, b"refused"))
    return out + vint(8, request_type) + ld(9, body)


def net_frames():
    """Byte streams for the frame decoder and the gateway reader; the first
    byte of each picks the size of the reads (0: all at once) and, with 0x10,
    reads a frame's rest straight into the frame."""
    ok = frame(gateway_reply(rpc_response()))
    bomb = gz(b"\0" * (8 << 20))
    return {
        "length-negative": b"\0" + b"\xff\xff\xff\xff" + b"abc",
        "length-2p31": b"\0" + b"\x80\0\0\0" + b"abc",
        "length-2p31-1": b"\x01" + b"\x7f\xff\xff\xff" + b"abc",
        "length-over-cap": b"\0" + struct.pack(">I", (64 << 10) + 1) + b"abc",
        "prefix-then-end": b"\x01" + b"\0\0",
        "payload-then-end": b"\x03" + struct.pack(">I", 100) + b"x" * 50,
        "zero-frames": b"\0" + b"\0\0\0\0" * 5000,
        "gzip-bomb": b"\0" + frame(gateway_reply(bomb, compressed=True)),
        "gzip-truncated": b"\x07" + frame(gateway_reply(gz(rpc_response() * 50)[:40], compressed=True)),
        "gzip-not-gzip": b"\0" + frame(gateway_reply(b"plain", compressed=True)),
        "no-header": b"\0" + frame(ld(4, rpc_response())),
        "inner-huge-length": b"\0" + frame(gateway_reply(raw_length(9, 1 << 31))),
        "many-small-frames": b"\x01" + ok * 200,
        "direct-payload-then-end": b"\x13" + struct.pack(">I", 100) + b"x" * 50,
        "direct-many-small-frames": b"\x11" + ok * 200,
        "statuses": b"\0" + b"".join(frame(gateway_reply(rpc_response(), status=s)) for s in (2, 3, 4, 5, 11, 99)),
    }


def with_header(header, body=b"", error=None, request_type=51):
    out = vint(1, 1)
    if error is not None:
        out += ld(4, vint(1, error) + ld(2, b"refused"))
    return out + ld(5, header) + vint(8, request_type) + ld(9, body)


def backend_reply():
    """Byte streams for the backend reply path: gateway frames whose replies
    carry hostile reply headers and bodies; the first byte picks the reads."""
    def stream(*replies, piece=b"\0", compressed=False):
        return piece + b"".join(frame(gateway_reply(gz(r) if compressed else r, compressed=compressed))
                                for r in replies)
    stranger = ld(8, ld(1, b"player-2") + ld(4, ld(1, b"Mallory")))
    return {
        "notification-flood": stream(with_header(ld(2, b"") * 5000)),
        "feed-flood": stream(with_header(ld(3, vint(3, 1)) * 5000)),
        "chat-flood": stream(with_header(ld(6, ld(5, b"x")) * 3000 + ld(7, b"") * 3000)),
        "refused-flood": stream(with_header(ld(9, b"LevelUpHero") * 5000)),
        "foreign-player": stream(with_header(stranger), with_header(stranger, error=7)),
        "header-huge-length": stream(with_header(raw_length(8, 1 << 31))),
        "header-deep": stream(with_header(ld(8, b"") + nested_groups(5000, 2))),
        "body-huge-length": stream(with_header(vint(1, 5), body=raw_length(1, (1 << 64) - 1))),
        "gzip-bomb": stream(gz(b"\0" * (8 << 20)), piece=b"\x05"),
        "gzip-bomb-header": stream(with_header(ld(2, b"") * 200000), compressed=True),
        "error-with-config": stream(with_header(ld(4, ld(1, b"99") + ld(2, b"u")), error=40010)),
        "many-replies": stream(*([with_header(ld(2, ld(2, b"n1")))] * 100), piece=b"\x03"),
    }


def net_udp_reply():
    """Datagrams for the UDP reply path; the first byte: bit 0 a request
    waits, the rest its id."""
    return {
        "reply": b"\x03" + rpc_response(id_=1),
        "reply-with-error": b"\x03" + rpc_response(id_=1, error=5),
        "push": b"\x00" + rpc_response(push=True),
        "unknown-id": b"\x03" + rpc_response(id_=77),
        "huge-length": b"\x03" + raw_length(9, (1 << 64) - 1),
        "deep-error": b"\x03" + vint(1, 1) + nested_groups(5000, 4),
        "empty": b"\x03",
    }


def player_reader():
    # PlayerTO: 2 core (5 currencies by id), 3 heroes (2 by id), 4 profile
    # (4 decks by number, 9 win stats by result), 5 battle connection (3
    # participants), 7 additional info (5 passive stages).
    out = lengths(3)
    out["similar-hero-keys"] = ld(3, b"".join(ld(2, ld(1, s.encode())) for s in similar_ids(8192)))
    out["similar-currency-keys"] = ld(2, b"".join(ld(5, ld(1, s.encode()))
                                              for s in similar_ids(8192)))
    out["colliding-deck-keys"] = ld(4, b"".join(
        ld(4, vint(1, k)) for k in old_hash_cluster_keys(8192, 1024)))
    out["duplicate-win-stats"] = ld(4, ld(9) * 2)
    out["empty-parts"] = b"".join(ld(n) for n in range(2, 11)) * 8192
    out["empty-participants"] = ld(5, ld(3) * 65536)
    out["passive-stages"] = ld(7, vint(5, 2) * 65536)
    out["deep-groups"] = ld(4, nested_groups(5000, 4))
    return out


def battle_envelope():
    """Battle replies and push frames. BattleRpcResponse: 2 requestTime,
    3 reqType, 4 respPayload, 6 status, 7 remotePushes (2 from, 3 type,
    4 reqPayload, 5 respPayload), 8 errorMessage, 9 serverTime, 11 events."""
    def push(from_, type_, req=b"", resp=b""):
        return ld(7, vint(2, from_) + vint(3, type_) + ld(4, req) + ld(5, resp))
    turn = lambda player, seq: ld(1, poly(100, vint(10, 3), vint(1, 5) + ld(2, vint(1, player) + vint(2, seq))))
    out = {}
    out["empty-pushes"] = ld(7) * 65536
    out["pushes-of-every-type"] = b"".join(push(2, t, turn(2, t), vint(1, 1)) for t in range(0, 20)) * 200
    out["events-run"] = push(2, 4, b"".join(turn(2, i) for i in range(8000)))
    out["forged-senders"] = push(2, 4, b"".join(turn(p, i) for i in range(2000) for p in (1, 3, -1)))
    out["huge-seq-gap"] = push(2, 4, turn(2, (1 << 31) - 1))
    out["packed-rejections"] = ld(4, ld(1, b"\x01" * 60000))
    out["unknown-event-types"] = ld(11, poly(424242, b"x" * 10)) * 8192
    out["deep-groups"] = ld(7, nested_groups(5000, 4))
    out["negative-everything"] = vint(2, -1) + vint(3, -1) + vint(6, -1) + vint(9, -1) + push(-1, -1)
    out["ended-then-kill-payloadless"] = push(2, 11, b"", vint(1, 1)) + ld(7, vint(2, 2) + vint(3, 12))
    out.update({k: ld(7, v) for k, v in lengths(4).items()})
    out.update(lengths(11))
    return out


def meta_reply_reader():
    # RespGetBattle: 1 initialBattle, 2 receivedEvents (poly: base 1 tickNum,
    # 2 eventKey; ChangeDirection 100, ApplySpell 101 with 10 spell, 13 aim),
    # 3 progress (19 player progress by 1 mappedPlayerId, 31 scheduled events,
    # 36 NPC spawn stats by 1 npcLevelId). ReqVerifySinglePlayerBattleResult:
    # 6 events (1 battleEvent poly). AllianceNotificationTO: 10 to 20 payloads
    # (18 chat: 1 line; 20 replay: 1 info with 2 players, 3 result).
    out = {}
    out["empty-events"] = ld(2) * 65536
    out["empty-poly-blocks"] = ld(2, poly(100)) * 32768
    out["unknown-event-types-run"] = b"".join(
        ld(2, poly(7777 + i % 5, ld(10, b"s%d" % i), vint(1, i))) for i in range(8192))
    out["empty-event-keys"] = ld(2, poly(100, b"", ld(2) * 65536))
    out["empty-recorded-events"] = ld(6) * 65536 + ld(6, ld(1)) * 32768
    out["colliding-player-progress-keys"] = ld(3, b"".join(
        ld(19, vint(1, k)) for k in old_hash_cluster_keys(16384, 1 << 15)))
    out["similar-npc-spawn-keys"] = ld(3, b"".join(ld(36, ld(1, s.encode()))
                                                    for s in similar_ids(8192)))
    out["duplicate-player-progress-key"] = ld(3, ld(19, vint(1, 4)) * 2)
    out["empty-scheduled-events"] = ld(3, ld(31) * 65536)
    out["deep-groups"] = ld(1, nested_groups(5000, 9))
    out["deep-groups-in-event"] = ld(2, poly(101, nested_groups(5000, 13)))
    out["feed-empty-payload-runs"] = b"".join(ld(n) for n in range(10, 21)) * 8192
    out["feed-empty-replay-players"] = ld(20, ld(1, ld(2) * 65536))
    out.update(lengths(2))
    out.update({"event-block-" + k: ld(2, v) for k, v in lengths(999998).items()})
    out.update({"feed-line-" + k: ld(18, v) for k, v in lengths(1).items()})
    return out


def translation_reader():
    """TranslationConfiguration: 1 version, 2 language (French 4), 3 labels
    by 1 id (2 translation)."""
    french = ld(1, b"7") + vint(2, 4)
    label = lambda i, t=b"t": ld(3, ld(1, i) + ld(2, t))
    out = {}
    out["similar-label-ids"] = french + b"".join(label(s.encode()) for s in similar_ids(16384))
    out["duplicate-label-ids"] = french + label(b"Close", b"a") * 32768
    out["labels-without-ids"] = french + ld(3, ld(2, b"x")) * 32768
    out["empty-labels"] = french + ld(3) * 65536
    out["unknown-language"] = ld(1, b"7") + vint(2, 9999) + label(b"a")
    out["negative-language"] = ld(1, b"7") + vint(2, -1) + label(b"a")
    out["english-not-asked"] = ld(1, b"7") + vint(2, 0) + label(b"a")
    out["empty-version"] = ld(1) + vint(2, 4) + label(b"a")
    out["no-version"] = vint(2, 4) + label(b"a")
    out["versions-repeated"] = ld(1, b"7" * 1000) * 200 + vint(2, 4)
    out["languages-repeated"] = ld(1, b"7") + vint(2, 4) * 65536
    out["huge-translation"] = french + label(b"a", b"x" * 200000)
    out["deep-groups"] = french + ld(3, nested_groups(5000, 2))
    out.update({k: french + v for k, v in lengths(3).items()})
    out.update({"label-id-" + k: french + ld(3, v) for k, v in lengths(1).items()})
    return out


# The request kinds of fuzz/social_reply.cpp, by their byte.
SOCIAL_KINDS = {
    "login": 0, "sync": 1, "change-name": 5, "friends": 6, "player-info-cache": 7,
    "player-infos": 8, "player-details": 9, "league-board": 10, "global-board": 11,
    "alliance-board": 12, "hall-of-fame": 13, "get-alliance": 14, "search-alliances": 15,
    "create-alliance": 16, "join-alliance": 18, "transfer-owner": 21, "alliance-chat": 29,
}


def social_reply():
    # A kind's byte, then the body. RespSync: 1 player (PlayerTO, as in
    # player_reader); friends, infos and boards list PlayerInfoTO (4 trophies);
    # alliance replies hold an AllianceTO (2 core, 3 members: 2 list).
    k = {name: bytes([n]) for name, n in SOCIAL_KINDS.items()}
    info = lambda pid, trophies: ld(1, pid) + vint(4, trophies)
    out = {}
    for name in ("login", "sync", "friends", "league-board", "get-alliance", "join-alliance"):
        for shape, body in lengths(1).items():
            out[name + "-" + shape] = k[name] + body
        out[name + "-deep-groups"] = k[name] + nested_groups(5000, 1)
        out[name + "-unknown-fields"] = k[name] + b"".join(
            vint(100 + i % 900, i) + ld(20000 + i % 7, b"u") for i in range(8192))
    player = player_reader()
    for shape in ("similar-hero-keys", "empty-parts", "deep-groups", "empty-participants"):
        out["sync-player-" + shape] = k["sync"] + ld(1, player[shape])
    out["sync-other-player-duplicate"] = k["sync"] + ld(1, ld(1, b"p2")) + vint(2, 1) + vint(2, 77)
    out["friends-empty-infos"] = k["friends"] + ld(1) * 65536
    # Exactly a page (3) each time: the pager keeps asking.
    out["friends-full-pages"] = k["friends"] + b"".join(ld(1, info(b"f%d" % i, i)) for i in range(3))
    out["friends-tied-trophies"] = k["friends"] + ld(1, info(b"f", 5)) * 20000
    out["player-infos-empty-runs"] = k["player-infos"] + ld(1) * 32768 + ld(2) * 32768
    out["player-info-cache-similar-ids"] = k["player-info-cache"] + b"".join(
        ld(1, info(s.encode(), 1)) for s in similar_ids(8192))
    out["player-info-cache-invalid-ids"] = k["player-info-cache"] + ld(1, info(b"p2", 1)) + ld(2, b"p2") * 32768
    out["player-details-empty-players"] = k["player-details"] + ld(1) * 65536
    out["league-board-tied-players"] = k["league-board"] + ld(1, ld(2, info(b"p", 9)) * 20000) + vint(2, -1)
    out["league-board-extreme-trophies"] = k["league-board"] + ld(1, b"".join(
        ld(2, info(b"p%d" % i, v)) for i, v in enumerate([-(1 << 31), (1 << 31) - 1, 0, -1] * 2000)))
    out["global-board-empty-players"] = k["global-board"] + ld(1, ld(2) * 65536 + ld(4) * 65536)
    out["alliance-board-empty-rows"] = k["alliance-board"] + ld(1) * 32768 + ld(2) * 32768 + vint(4, 1 << 31)
    out["alliance-board-tied-rows"] = k["alliance-board"] + ld(1, vint(9, 3)) * 20000 + vint(4, 5)
    out["hall-of-fame-empty-seasons"] = k["hall-of-fame"] + ld(1) * 65536
    out["hall-of-fame-seasons-of-empty-boards"] = k["hall-of-fame"] + ld(1, ld(2, ld(2) * 64)) * 1024
    out["get-alliance-empty-members"] = k["get-alliance"] + ld(2, ld(3, ld(2) * 65536)) + vint(1, 99)
    # Read within its budget only thanks to padding that merges away.
    out["get-alliance-padded-members"] = k["get-alliance"] + ld(2, ld(3, ld(2) * 65536)) + ld(2) * 11000
    out["search-alliances-empty-rows"] = k["search-alliances"] + ld(1) * 65536
    out["create-alliance-unknown-status"] = k["create-alliance"] + ld(1, ld(2, ld(1, b"a9"))) + vint(2, 424242)
    out["join-alliance-no-core"] = k["join-alliance"] + vint(1, 0) + ld(2, ld(1, b"a2"))
    out["transfer-owner-negative-status"] = k["transfer-owner"] + vint(1, -1)
    out["change-name-unknown-status"] = k["change-name"] + vint(1, 7) + ld(2, b"x" * 100000)
    out["alliance-chat-huge-id"] = k["alliance-chat"] + vint(1, -1) + ld(2, b"n" * 200000)
    out["login-no-body"] = k["login"]
    return out


# The files of fuzz/local_files.cpp, by their byte.
LOCAL_FILES = {"credentials": 0, "preferences": 1, "mock-player": 2, "config-index": 3, "build-config": 4}


def json_shapes():
    """Hostile JSON texts every file loader gets."""
    return {
        "deep-arrays": b"[" * 50000,
        "deep-objects": b'{"a":' * 20000 + b"1" + b"}" * 20000,
        "empty-keys": b"{" + b",".join(b'"":""' for _ in range(20000)) + b"}",
        "colliding-keys": b"{" + b",".join(b'"k":"%d"' % i for i in range(15000)) + b"}",
        "similar-keys": b"{" + b",".join(b'"%s":"v"' % k.encode() for k in similar_ids(10000)) + b"}",
        "huge-string": b'{"k":"' + b"x" * 100000 + b'"}',
        "huge-number": b'{"k":' + b"9" * 50000 + b"}",
        "bad-escapes": b'{"k":"\\ud800\\udfff\\u0000\\x"}',
        "truncated": b'{"ticket":"abc","PlayerName":"Ad',
        "not-an-object": b'["ticket","abc"]',
        "nul-bytes": b'{"k":"a\0b"}' + b"\0" * 100,
    }


def local_files():
    k = {name: bytes([n]) for name, n in LOCAL_FILES.items()}
    out = {}
    for shape, text in json_shapes().items():
        for name in ("credentials", "preferences", "config-index", "build-config"):
            out[name + "-" + shape] = k[name] + text
    out["credentials-over-a-megabyte"] = k["credentials"] + b'{"k":"' + b"x" * ((1 << 20) + 10) + b'"}'
    out["credentials-not-text"] = k["credentials"] + b'{"ticket":1,"other":null}'
    out["preferences-out-of-range"] = k["preferences"] + b'{"Level":4294967296,"PlayerName":-1,"x":1.5}'
    out["config-index-many-versions"] = k["config-index"] + b"{" + b",".join(
        b'"%d":"@CACHE@%dv-config.bytes"' % (v, v) for v in range(1, 5000)) + b"}"
    out["config-index-odd-versions"] = k["config-index"] + (
        b'{"060":"@CACHE@60v-config.bytes","2147483648":"x","-1":"y"}')
    out["config-index-not-paths"] = k["config-index"] + b'{"60":60,"61":null}'
    out["config-index-folders"] = k["config-index"] + b'{"61":"@CACHE@","62":"/","63":""}'
    out["config-index-other-version"] = k["config-index"] + b'{"61":"@CACHE@60v-config.bytes"}'
    out["build-config-wrong-types"] = k["build-config"] + (
        b'{"envName":1,"devMode":"yes","gameNetConfig":[],"battleNetConfig":{"port":"x"}}')
    out["build-config-extremes"] = k["build-config"] + (
        b'{"battlePingTimes":-2147483649,"quadTreeDefaultCapacity":1e309,'
        b'"battleNetConfig":{"pollInterval":-1e39,"port":99999999999}}')
    player = player_reader()
    for shape in ("length-2p31", "length-2p64-1", "empty-parts", "deep-groups", "similar-hero-keys"):
        out["mock-player-" + shape] = k["mock-player"] + player[shape]
    whole = b"".join(ld(n) for n in range(2, 10))
    out["mock-player-cut-at-a-part"] = k["mock-player"] + ld(1, b"p1") + whole[:-2]
    out["mock-player-empty"] = k["mock-player"]
    return out


def net_rpc_reply():
    """Flags (1 gateway, 2 a request waits, 4 it was sent again), the
    request type, then frames after two-byte lengths."""
    def frames(*payloads):
        return b"".join(struct.pack(">H", len(p)) + p for p in payloads)
    reply = rpc_response(id_=1, request_type=3)
    out = {}
    out["gateway-reply-and-push"] = b"\x03\x03" + frames(gateway_reply(reply), gateway_reply(rpc_response(push=True)))
    out["stale-id-after-resend"] = b"\x07\x03" + frames(gateway_reply(reply), gateway_reply(rpc_response(id_=2)))
    out["reply-twice"] = b"\x02\x03" + frames(reply, reply, reply)
    out["other-type"] = b"\x02\x03" + frames(rpc_response(id_=1, request_type=4))
    out["push-with-the-id"] = b"\x02\x03" + frames(rpc_response(id_=1, request_type=3, push=True))
    out["error-reply"] = b"\x03\x03" + frames(gateway_reply(rpc_response(id_=1, request_type=3, error=7)))
    out["statuses"] = b"\x03\x03" + frames(*(gateway_reply(reply, status=st) for st in (2, 3, 4, 5, 11, 99)))
    out["gzip-bomb"] = b"\x03\x03" + frames(gateway_reply(gz(b"\0" * (8 << 20)), compressed=True))
    out["empty-frames"] = b"\x03\x03" + frames(*([b""] * 16))
    out["huge-length"] = b"\x02\x03" + frames(raw_length(9, (1 << 64) - 1))
    out["deep-groups"] = b"\x03\x03" + frames(gateway_reply(vint(1, 1) + nested_groups(5000, 4)))
    out["negative-ids"] = b"\x02\xff" + frames(vint(1, -1) + vint(8, -1), vint(1, 1 << 31))
    out["unframed-tail"] = b"\x03\x03\xff"
    return out


# The requests of fuzz/meta_flow_reply.cpp, by their byte.
META_FLOWS = {
    "gacha": 0, "store-purchase": 1, "boost": 2, "revive": 3, "reset-battle-mode": 4, "get-replay": 5,
    "replay-lists": 6, "list-replays": 7, "join-lobby": 8, "create-room": 9, "join-room": 10,
    "kick-from-room": 11, "leave-room": 12, "update-room": 13, "create-battle": 14, "invite-link": 15,
}


def meta_flow_reply():
    k = {name: bytes([n]) for name, n in META_FLOWS.items()}
    receipt = lambda text: struct.pack(">H", len(text)) + text
    out = {}
    for name in META_FLOWS:
        if name in ("invite-link", "store-purchase"):
            continue
        for shape, body in lengths(1).items():
            out[name + "-" + shape] = k[name] + body
        out[name + "-deep-groups"] = k[name] + nested_groups(5000, 1)
    out["gacha-empty-currencies"] = k["gacha"] + ld(1) * 65536
    out["gacha-similar-icons"] = k["gacha"] + b"".join(ld(2, s.encode()) for s in similar_ids(16384))
    out["gacha-unknown-status"] = k["gacha"] + vint(3, 424242)
    out["get-replay-gzip-bomb"] = k["get-replay"] + ld(1, gz(b"\0" * (8 << 20)))
    out["get-replay-not-gzip"] = k["get-replay"] + ld(1, b"plain")
    out["get-replay-truncated-gzip"] = k["get-replay"] + ld(1, gz(b"x" * 5000)[:30])
    out["replay-lists-empty-infos"] = k["replay-lists"] + ld(1) * 65536
    out["replay-lists-empty-players"] = k["replay-lists"] + ld(1, ld(2) * 65536)
    out["join-lobby-unknown-status"] = k["join-lobby"] + vint(2, -1) + ld(1, ld(1, b"n1"))
    out["store-purchase-deep-receipt"] = k["store-purchase"] + receipt(b"[" * 60000) + vint(1, 1)
    out["store-purchase-huge-receipt"] = k["store-purchase"] + receipt(b'{"Payload":"' + b"x" * 60000 + b'"}')
    out["store-purchase-receipt-past-the-end"] = k["store-purchase"] + b"\xff\xff" + b'{"Store":"x"'
    out["store-purchase-empty-receipt"] = k["store-purchase"] + receipt(b"") + vint(1, 3)
    out["invite-link-long"] = k["invite-link"] + b"app://x?" + b"request_ids=" + b"1," * 60000 + b"2"
    out["invite-link-escapes"] = k["invite-link"] + b"app://x?request_ids=%31%3" + b"%" * 1000
    out["invite-link-many-params"] = k["invite-link"] + b"app://x?" + b"a=b&" * 30000 + b"request_ids=9"
    return out


def battle_road():
    """Roads 0 to 2: a backend reply body; 3 and 4 (TCP, UDP): the requests'
    byte (0x80: the gateway envelope), then frames after two-byte lengths."""
    def frames(*payloads):
        return b"".join(struct.pack(">H", len(p)) + p for p in payloads)
    battle = lambda type_, payload=b"", status=0: (vint(3, type_) + ld(4, payload)
                                                   + (vint(6, status) if status else b"") + vint(9, 1700000000000))
    out = {}
    for road in range(3):
        for shape, body in lengths(2).items():
            out["backend-%d-%s" % (road, shape)] = bytes([road]) + body
        out["backend-%d-deep-groups" % road] = bytes([road]) + nested_groups(5000, 2)
        out["backend-%d-unknown-status" % road] = bytes([road]) + vint(1, 424242) + vint(3, -1)
    for road, name in ((3, "tcp"), (4, "udp")):
        r = bytes([road])
        for i in range(1, 8):
            reply = rpc_response(id_=i, request_type=3, body=battle(4))
            out["%s-replies-%d" % (name, i)] = r + b"\x3f" + frames(reply, reply)
        out[name + "-pushes"] = r + b"\x00" + frames(*([rpc_response(push=True, body=battle(4))] * 16))
        out[name + "-gateway-pushes"] = r + b"\x80" + frames(*([gateway_reply(rpc_response(push=True, body=battle(2)))] * 16))
        out[name + "-empty-frames"] = r + b"\x3f" + frames(*([b""] * 16))
        out[name + "-huge-length"] = r + b"\x3f" + frames(raw_length(9, (1 << 64) - 1))
        out[name + "-deep-groups"] = r + b"\x3f" + frames(rpc_response(push=True, body=ld(7, nested_groups(5000, 4))))
        out[name + "-empty-remote-pushes"] = r + b"\x00" + frames(rpc_response(push=True, body=ld(7) * 10000))
    return out


TARGETS = {
    "local_files": local_files,
    "net_rpc_reply": net_rpc_reply,
    "meta_flow_reply": meta_flow_reply,
    "battle_road": battle_road,
    "translation_reader": translation_reader,
    "battle_envelope": battle_envelope,
    "player_reader": player_reader,
    "meta_reply_reader": meta_reply_reader,
    "message_reader": message_reader,
    "poly_reader": poly_reader,
    "config_reader": config_shapes,
    "battle_state_reader": battle_state,
    "battle_state_ticks": battle_state_ticks,
    "map_view_loader": map_view,
    "config_patch": config_patch,
    "json_reader": json_reader,
    "http_response": http_response,
    "battle_commands": battle_commands,
    "net_frames": net_frames,
    "net_udp_reply": net_udp_reply,
    "backend_reply": backend_reply,
    "social_reply": social_reply,
}


def seeds():
    """Valid inputs for targets whose format a fuzzer cannot find by itself
    (a checksummed gzip, bzip2 blocks): fuzz/corpus/<target>/."""
    layer = ld(1, b"ground") + ld(2, vint(1, 3) + vint(2, 4) + ld(5, b"sheet") + ld(6, b"grass"))
    view = ld(1, layer + vint(3, 1)) + ld(1, ld(1, b"top") + vint(3, 2)) + ld(2, b"sheet")
    config = ld(5, ld(1, b"58")) + ld(2, ld(1, b"hero1")) + ld(15, vint(1, 1) + vint(2, 100))
    return {
        "map_view_loader": {"view.gz": gz(view), "view-to-pack": b"Z" + view},
        "config_patch": {"to-small-config": bsdiff_to(config)},
        "net_frames": {
            "reply": b"\0" + frame(gateway_reply(rpc_response())),
            "reply-gzip": b"\x02" + frame(gateway_reply(gz(rpc_response(body=b"x" * 300)), compressed=True)),
            "reply-newversion": b"\0" + frame(gateway_reply(rpc_response(), newversion=b"2.0")),
            "reply-direct-reads": b"\x13" + frame(gateway_reply(rpc_response(body=b"x" * 300))),
            "redirect": b"\0" + frame(vint(1, 11) + ld(2, vint(5, 11) + ld(8, b"other.test") + vint(9, 9001))),
        },
        "battle_envelope": {
            "push": ld(7, vint(2, 2) + vint(3, 4) + ld(4, ld(1, poly(100, vint(10, 3), vint(1, 5) + ld(2, vint(1, 2) + vint(2, 1))))) + ld(5, vint(1, 0))),
            "ended": vint(3, 11) + ld(4, vint(1, 1)) + vint(9, 1700000000000),
            "missing": vint(3, 5) + ld(4, ld(1, poly(100, vint(10, 1), vint(1, 9) + ld(2, vint(1, 2) + vint(2, 1))))),
        },
        "backend_reply": {
            "reply": b"\0" + frame(gateway_reply(with_header(
                vint(1, 1700000000000) + ld(2, vint(1, 8) + ld(2, b"n1")) + ld(3, vint(1, 9) + ld(2, b"f1") + vint(3, 4))
                + ld(4, ld(1, b"58") + ld(2, b"https://cdn")) + ld(6, ld(1, b"s") + ld(5, b"hi"))
                + ld(8, ld(4, ld(1, b"Ada"))) + ld(9, b"SaveDeck"), body=ld(1, ld(1, b"p2"))))),
            "error": b"\x02" + frame(gateway_reply(with_header(vint(1, 5), error=40013))),
            "gzip": b"\0" + frame(gateway_reply(gz(with_header(ld(2, ld(2, b"n2")))), compressed=True)),
        },
        "translation_reader": {
            "french": ld(1, b"7") + vint(2, 4) + ld(3, ld(1, b"Close") + ld(2, b"Fermer"))
                      + ld(3, ld(1, b"Hero_HeroName") + ld(2, "Héros".encode())),
            "english": ld(1, b"3.b") + ld(3, ld(1, b"Close") + ld(2, b"Close")),
            "refused-no-version": vint(2, 4) + ld(3, ld(1, b"Close")),
        },
        "net_udp_reply": {
            "reply": b"\x03" + rpc_response(id_=1),
            "push": b"\x00" + rpc_response(push=True),
        },
        "local_files": {
            "credentials": b"\x00" + b'{"ticket":"abc","deviceId":"d1"}',
            "preferences": b"\x01" + b'{"PlayerName":"Ada","Level":3}',
            "mock-player": b"\x02" + ld(1, b"p1") + b"".join(ld(n) for n in range(2, 10)),
            "config-index": b"\x03" + b'{"60":"@CACHE@60v-config.bytes"}',
            "build-config": b"\x04" + b'{"envName":"dev","devMode":true,"battleNetConfig":{"isTcp":true,'
                            b'"pollInterval":0.25},"rpcServiceConfig":{"RpcMaxRetries":7},'
                            b'"hostShortCuts":{"local":"127.0.0.1"}}',
        },
        "net_rpc_reply": {
            "gateway-reply": b"\x03\x03" + struct.pack(">H", len(gateway_reply(rpc_response())))
                             + gateway_reply(rpc_response()),
            "plain-reply": b"\x02\x03" + struct.pack(">H", len(rpc_response())) + rpc_response(),
            "push": b"\x01\x03" + struct.pack(">H", len(gateway_reply(rpc_response(push=True))))
                    + gateway_reply(rpc_response(push=True)),
        },
        "meta_flow_reply": {
            "gacha": b"\x00" + ld(1, ld(1, b"Coins") + vint(2, 40)) + ld(2, b"crown"),
            "store-purchase": b"\x01" + struct.pack(">H", 41) + b'{"Store":"x","TransactionID":"t1","Payload":""}'[:41]
                              + vint(1, 1),
            "get-replay": b"\x05" + ld(1, gz(b"")),
            "replay-lists": b"\x06" + ld(1, ld(1, b"r1") + vint(4, 1) + ld(7, b"n1")),
            "join-lobby": b"\x08" + ld(1, ld(1, b"n1")) + vint(2, 1),
            "create-room": b"\x09" + ld(1, b"room-1") + ld(2, b"n2"),
            "invite-link": b"\x0f" + b"app://open?request_ids=12,345#x",
        },
        "battle_road": {
            "ready": b"\x00" + vint(1, 1),
            "verify": b"\x01" + ld(1, b"t") + vint(3, 1),
            "verify-single": b"\x02" + vint(3, 1),
            "tcp-reply": b"\x03\x01" + struct.pack(">H", len(rpc_response(id_=1, request_type=3)))
                         + rpc_response(id_=1, request_type=3),
            "udp-push": b"\x04\x00" + struct.pack(">H", len(rpc_response(push=True))) + rpc_response(push=True),
        },
    }


def main():
    for target, files in seeds().items():
        folder = os.path.join(HERE, "..", "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    for target, make in TARGETS.items():
        folder = os.path.join(HERE, target)
        # Written over, never emptied first: a folder also keeps the inputs
        # that fuzzing found, which no shape here makes.
        os.makedirs(folder, exist_ok=True)
        for name, data in sorted(make().items()):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
