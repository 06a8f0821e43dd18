#!/usr/bin/env python3
"""The golden cells of the MAZDA statement (progs/fs011) and of the generic
statement of every other maker (progs/fs080), worked out from their pages'
line tables on their own, line by line, over one fixture chart carrying an
amount on every code either program reads: each maker number with no letter
and with each department letter A to F (the siblings a generic "*" adds),
and accounts found only by their maker code, two of them on one code.

Writes, into the folder it is run from:
  mazda_chart.txt       the fixture's accounts: code|maker code|type|gl104|
                        gl155|gl105..gl116|gl117..gl128
  mazda_statistics.txt  one record a line: year code, period, fs103 .. fs299
  fs011_year0.txt, fs011_year1.txt, fs080_year0.txt, fs080_year1.txt
                        every non-zero cell of pages 1 to 4 after the fill and
                        the totals across pages, one a line: p2.104a=123.45

The generic balance adds an account once a call, whichever of the seven
variants of its "*" it matches by. Run it again (python3
mazda_generic_golden.py) only when the fixture changes.
"""
from decimal import Decimal as D, ROUND_HALF_UP
import sys

PERIOD = 7
YEAR_END = 3  # de1g6

LET = " ABCDEF"
def typ(n):
    if n < 200: return "CURRENT ASSETS"
    if n < 250: return "CURRENT LIABILITIES"
    if n < 300: return "SHAREHOLDER'S EQUITY"
    if n < 400: return "INCOME"
    return "EXPENSE"

CODES = list(range(100,197))+list(range(200,291))+list(range(300,386))+list(range(400,486))+[491,492]+list(range(510,575))+list(range(601,611))+list(range(701,710))

def fixture():
    accts = []  # dict code, sc, type, bf, ty[12], lbf, ly[12]
    for n in CODES:
        for li, L in enumerate(LET):
            code = str(n) + (L if L != ' ' else '')
            bf = D(n) + D(li) / 10
            ty = [D((n % 7 + 1) * k) + D(li) / 100 for k in range(1, 13)]
            lbf = D(n) * 2 + D(li) / 10
            ly = [D((n % 5 + 1) * k) + D(li) / 100 for k in range(1, 13)]
            accts.append(dict(code=code, sc="", type=typ(n), bf=bf, ty=ty, lbf=lbf, ly=ly))
    # maker-code duplicates: two accounts coded by gl1d6 for some codes
    for i, sc in enumerate(["517", "300", "601", "105", "230B", "510C", "115"]):
        for j in range(2):
            n = int(sc[:3])
            accts.append(dict(code="9%02d%d" % (i, j), sc=sc, type=typ(n), bf=D(7 + j), ty=[D(3 + j)] * 12, lbf=D(5 + j), ly=[D(1 + j)] * 12))
    return accts

def stats(yearcode, p):
    # month record of period p: field n -> n/10 + p (TY), n/20 + p (LY)
    out = {}
    for n in range(103, 300):
        out[n] = (D(n) / 10 if yearcode == "TY" else D(n) / 20) + p
    return out

class Src:
    def __init__(s, accts, generic, period, year, yearend):
        s.a = accts; s.g = generic; s.p = period; s.y = year; s.ye = yearend
        s.st = stats("TY" if year == 0 else "LY", period)
        s.ytd = {n: sum(stats("TY" if year == 0 else "LY", k)[n] for k in range(1, period + 1)) for n in range(103, 300)}
    def key(s, c): return c[:8].rstrip()
    def match(s, c, bal):
        if not s.g:
            k = s.key(c)
            for a in sorted(s.a, key=lambda a: a["code"]):
                if a["code"] == k: return [a]
            for a in sorted(s.a, key=lambda a: a["code"]):
                if a["sc"] == k: return [a]
            return []
        variants = [c]
        if bal and '*' in c: variants = [c.replace('*', L) for L in LET]
        seen = []
        for v in variants:
            k = s.key(v)
            for a in s.a:
                if (a["code"] == k or a["sc"] == k) and not any(a is x for x in seen): seen.append(a)
        return seen
    def u1(s, c):
        r = D(0)
        for a in s.match(c, True):
            now = a["bf"] + sum(a["ty"][:s.p]); last = a["lbf"] + sum(a["ly"][:s.p])
            if a["type"] in ("CURRENT LIABILITIES", "LONG TERM LIABILITIES", "OTHER NON-CURRENT LIABILITIES", "SHAREHOLDER'S EQUITY"):
                now, last = -now, -last
            r += now if s.y == 0 else last
        return r
    def u2(s, c):
        m = D(0); t = D(0)
        for a in s.match(c, False):
            per = a["ty"] if s.y == 0 else a["ly"]; bf = a["bf"] if s.y == 0 else a["lbf"]
            mm = per[s.p - 1]; tt = bf + sum(per[:s.p])
            if a["type"] == "INCOME": mm, tt = -mm, -tt
            m += mm; t += tt
        return m, t
    def u3(s, n): return s.st[n], s.ytd[n]

def run(generic, period, year, yearend):
    acc = fixture(); S = Src(acc, generic, period, year, yearend)
    G = {}
    def g(p, l, c): return G.get((p, l, c), D(0))
    def put(p, l, c, v): G[(p, l, c)] = v
    def add(p, l, c, v): G[(p, l, c)] = g(p, l, c) + v
    B = (lambda n: "%d* " % n) if generic else (lambda n: "%d  " % n)
    def bal(*ns): return sum((S.u1(B(n)) for n in ns), D(0))
    def balA(n): return S.u1(B(n)) + (D(0) if generic else S.u1("%dA " % n))
    F = S.st
    # ---- page 1
    P = 1
    put(P,102,'a', bal(*range(100,105))); put(P,102,'b', bal(200))
    put(P,103,'a', bal(105)); put(P,103,'b', bal(201))
    put(P,104,'a', g(P,102,'a')+g(P,103,'a')); put(P,104,'b', bal(205))
    put(P,105,'b', bal(206))
    put(P,106,'a', bal(110)); put(P,106,'b', g(P,102,'b')+g(P,103,'b')+g(P,104,'b')+g(P,105,'b'))
    put(P,107,'a', bal(115,116,117,118))
    put(P,108,'a', g(P,106,'a')+g(P,107,'a')); put(P,108,'b', bal(210))
    put(P,109,'a', -bal(130)); put(P,109,'b', bal(211))
    put(P,110,'a', g(P,108,'a')-g(P,109,'a')); put(P,110,'b', bal(212))
    put(P,111,'a', bal(120)); put(P,111,'b', bal(215)); put(P,111,'c', F[275])
    put(P,112,'a', bal(121)); put(P,112,'b', bal(216))
    put(P,113,'a', bal(122)); put(P,113,'b', bal(217))
    put(P,114,'a', bal(123)); put(P,114,'b', sum(g(P,l,'b') for l in range(108,114)))
    put(P,115,'a', bal(124))
    put(P,116,'a', bal(125)); put(P,116,'b', balA(230))
    put(P,117,'a', bal(126)); put(P,117,'b', balA(231))
    put(P,118,'b', balA(232))
    put(P,119,'a', sum(g(P,l,'a') for l in range(110,118))); put(P,119,'b', balA(233))
    put(P,120,'b', balA(234))
    put(P,121,'a', bal(*range(135,147))); put(P,121,'b', bal(235,236,237) if generic else balA(235)); put(P,121,'c', F[103]); put(P,121,'d', F[104])
    put(P,122,'b', balA(238))
    for c, n in zip("cdefgh", range(105,111)): put(P,122,c,F[n])
    put(P,123,'b', balA(239))
    for c, n in zip("defgh", range(111,116)): put(P,123,c,F[n])
    put(P,124,'a', bal(147)); put(P,124,'b', balA(240)); put(P,124,'c',F[116]); put(P,124,'d',F[117])
    put(P,125,'a', bal(148)); put(P,125,'b', balA(241)); put(P,125,'c',F[118]); put(P,125,'d',F[119])
    put(P,126,'a', bal(149)); put(P,126,'b', balA(242)); put(P,126,'c',F[120]); put(P,126,'d',F[121])
    put(P,127,'a', sum(g(P,l,'a') for l in range(121,127))); put(P,127,'b', balA(243))
    put(P,129,'a', bal(150)); put(P,129,'b', sum(g(P,l,'b') for l in range(116,129))); put(P,129,'c',F[122]); put(P,129,'d',F[123])
    put(P,130,'b', g(P,106,'b')+g(P,114,'b')+g(P,129,'b')); put(P,130,'c',F[124]); put(P,130,'d',F[125])
    put(P,131,'a', g(P,127,'a')+g(P,129,'a'))
    put(P,132,'a', bal(155)); put(P,132,'b', bal(250,251,252,253,254) if generic else bal(250))
    put(P,133,'a', bal(156)); put(P,133,'b', bal(255))
    put(P,134,'a', g(P,132,'a')+g(P,133,'a')); put(P,134,'b', bal(260))
    put(P,135,'a', bal(157)); put(P,135,'b', bal(265))
    put(P,136,'a', bal(158 if generic else 159)); put(P,136,'b', sum(g(P,l,'b') for l in range(132,136)))
    put(P,137,'a', bal(159 if generic else 158)); put(P,137,'b', g(P,130,'b')+g(P,136,'b'))
    put(P,138,'a', bal(160)); put(P,139,'a', bal(161)); put(P,140,'a', bal(162)); put(P,140,'c',F[130]); put(P,140,'d',F[131])
    put(P,141,'a', sum(g(P,l,'a') for l in range(135,141)))
    put(P,142,'a', g(P,131,'a')+g(P,134,'a')+g(P,141,'a'))
    put(P,144,'a', bal(163)); put(P,144,'b', bal(270))
    put(P,145,'a', bal(164,165,166,167)); put(P,145,'b', bal(272))
    put(P,146,'a', g(P,144,'a')+g(P,145,'a')); put(P,146,'b', bal(280))
    put(P,147,'a', g(P,104,'a')+g(P,119,'a')+g(P,142,'a')+g(P,146,'a'))
    put(P,149,'a', bal(168))
    put(P,150,'a', bal(169)); put(P,150,'b', bal(282)); put(P,150,'c', F[126])
    put(P,151,'d', F[127])
    put(P,152,'a', g(P,149,'a')+g(P,150,'a'))
    put(P,153,'b', -bal(285))
    put(P,155,'a', bal(170)); put(P,155,'c', bal(170))
    for l in range(156,164):
        put(P,l,'c', bal(171+2*(l-156))); put(P,l,'d', -bal(172+2*(l-156))); put(P,l,'a', g(P,l,'c')-g(P,l,'d'))
    for l in range(159,171):
        k = l-159
        put(P,l,'e',F[132+k]); put(P,l,'f',F[144+k]); put(P,l,'g',F[156+k]); put(P,l,'h',F[168+k])
    put(P,160,'i',F[276]); put(P,163,'i',F[277]); put(P,166,'i',F[278]); put(P,169,'i',F[279])
    put(P,171,'e', sum(g(P,l,'e')+g(P,l,'f') for l in range(159,171)))
    put(P,171,'f', sum(g(P,l,'g')+g(P,l,'h') for l in range(159,171)))
    for c in "acd": put(P,164,c, sum(g(P,l,c) for l in range(155,164)))
    put(P,165,'c',F[128]); put(P,165,'d',F[129])
    for l in range(167,172): put(P,l,'a', bal(l+25))
    put(P,173,'a', sum(g(P,l,'a') for l in range(167,173)))
    put(P,174,'a', g(P,147,'a')+g(P,152,'a')+g(P,164,'a')+g(P,173,'a'))
    # monthly profit
    slots = [D(0)]*12
    for a in acc:
        if a["type"] not in ("INCOME","EXPENSE"): continue
        per = a["ty"] if year == 0 else a["ly"]
        for k in range(1, period+1): slots[k-1] -= per[k-1]
    cells = {158+k: slots[k-1] for k in range(1,13)}
    v172 = bal(290)
    for k in range(1, period+1): v172 += cells[158+k]
    put(P,172,'b', v172)
    for _ in range(12 - yearend):
        first = cells[159]
        for l in range(159,170): cells[l] = cells[l+1]
        cells[170] = first
    for l in range(159,171): put(P,l,'b',cells[l])
    put(P,173,'b', g(P,144,'b')+g(P,145,'b')+g(P,146,'b')+g(P,150,'b')-g(P,153,'b')+g(P,172,'b'))
    put(P,174,'b', g(P,137,'b')+g(P,173,'b'))
    # ---- pages 2 and 3 line list
    def lines23():
        L = []
        for l in range(104,109): L.append((l,[l+406],None))
        L.append((109,[515,516],None))
        o = [517,518,519] if generic else [519,517,518]
        L += [(110,[o[0]],None),(111,[o[1]],None),(112,[o[2]],None)]
        L.append((113,None,list(range(104,113))))
        for l in range(115,122): L.append((l,[l+405],None))
        if generic: L += [(122,[527],None),(123,None,list(range(115,123)))]
        else: L += [(122,None,list(range(115,122))),(123,[528],None)]
        for l in range(124,134): L.append((l,[l+(404 if generic else 405)],None))
        L.append((134,[539],None))
        for l in range(135,139): L.append((l,[l+405],None))
        for l, n in ((139,545),(140,546),(141,547)): L.append((l,[n],None))
        L.append((142,None,list(range(124 if generic else 123,142))))
        for l in range(143,151): L.append((l,[l+417],None))
        L.append((151,None,list(range(143,151))))
        for l in range(152,157): L.append((l,[l+418],None))
        L.append((157,None,list(range(151,157))))
        L.append((158,None,[123 if generic else 122,142,157]))
        L.append((159,None,[113,158]))
        return L
    for (l, codes, sm) in lines23():
        if sm:
            for c in "acefgh": put(2,l,c, sum(g(2,x,c) for x in sm))
            continue
        for letter, cc in ((' ',"ac"),('A',"ef"),('B',"gh")):
            if letter != ' ' and l in (119,134): continue
            m = t = D(0)
            for n in codes:
                a, b = S.u2("%d%s " % (n, letter) if letter != ' ' else "%d  " % n); m += a; t += b
            put(2,l,cc[0],m); put(2,l,cc[1],t)
    bB = (lambda n: "%d* " % n) if generic else (lambda n: "%d  " % n)
    put(2,175,'a', S.u1(bB(110))); put(2,176,'a', S.u1(bB(115))+S.u1(bB(116))+S.u1(bB(117))); put(2,177,'a', S.u1(bB(118)))
    put(2,178,'a', g(2,175,'a')+g(2,176,'a')+g(2,177,'a')); put(2,179,'a', -S.u1(bB(130))); put(2,180,'a', g(2,178,'a')-g(2,179,'a'))
    for (l, codes, sm) in lines23():
        if sm:
            if l == 113: sm = list(range(108,113))
            for c in "abcdefgh": put(3,l,c, sum(g(3,x,c) for x in sm))
            continue
        for letter, cc in (('C',"ab"),('D',"cd"),('E',"ef"),('F',"gh")):
            if l == 119 and letter in "DF": continue
            if l == 134 and letter == "F": continue
            m = t = D(0)
            for n in codes:
                a, b = S.u2("%d%s " % (n, letter)); m += a; t += b
            put(3,l,cc[0],m); put(3,l,cc[1],t)
    for gi, c in enumerate("cdefgh"):
        base = 180 + 7*gi
        put(3,174,c,F[base]); put(3,175,c,F[base+1]); put(3,176,c,F[base+2]); put(3,177,c,F[base+3])
        put(3,178,c,F[base+4]+F[base+5]); put(3,179,c,F[base+6])
    for l in range(174,180): put(3,l,'i', sum(g(3,l,c) for c in "cdefgh"))
    for c in "cdefghi": put(3,180,c, sum(g(3,l,c) for l in range(174,180)))
    # ---- page 4
    if generic:
        sl = [(102,250,300),(103,251,301),(104,252,302),(105,253,303),(106,254,304),(107,255,305),(110,256,306)]
    else:
        sl = [(102,250,300),(103,251,307),(104,252,306),(105,253,303),(106,254,301),(109,255,312),(110,256,304)]
    sl += [(112,257,308),(113,258,309),(114,259,310),(115,260,311),(116,261,312 if generic else 305),
           (119,262,313),(120,263,314),(123,299,316),(125,289,317),(126,290,318),(127,291,319),(128,292,320),(129,293,321),
           (133,264,324),(135,266,326),(139,294,323),(140,295,325),
           (141,296,327 if generic else 328),(142,297,328 if generic else 329),(143,298,329 if generic else 327),
           (149,268,330),(150,269,331),(151,270,332),(152,271,333 if generic else 338),
           (154,272,340 if generic else 335),(155,273,341 if generic else 340),(156,274,342 if generic else 341),
           (160,0,350),(161,0,351),(162,0,352),(163,0,353)]
    if generic: sl += [(164,280,354),(165,281,355)]
    else: sl += [(164,0,358),(165,280,354),(166,281,355)]
    sl += [(170,283,360),(173,284,380),(174,285,381),(175,286,382),(177,0,383),(178,0,384)]
    singles = [(134,265,491,not generic),(136,267,492,not generic),(157,0,446,False),(167,0,456,False),(168,0,457,False),(179,0,485,False)]
    sums = {111: list(range(102,111)), 117: list(range(112,117)), 118:[111,117], 121:[119,120], 122:[118,121],
            130: list(range(125,130)), 131:[122,123,130], 137:[133,134,135,136], 144: list(range(139,144)), 145:[137,144], 147:[131,145],
            153: list(range(149,153)), 158: list(range(153,158)), 169: list(range(160,169)), 171:[169,170], 176:[173,174,175],
            180:[176,177,178,179], 181:[158,171,180], 182:[147,181]}
    cnt111 = list(range(102,111)) if generic else [102,103,104,105,106,109,110]
    alll = sorted(set([x[0] for x in sl]+[x[0] for x in singles]+list(sums)))
    stat = {x[0]: x[1] for x in sl}; stat.update({x[0]: x[1] for x in singles})
    for l in alll:
        if stat.get(l):
            a, e = S.u3(stat[l]); put(4,l,'a',a); put(4,l,'e',e)
        elif l in sums and l <= 180:
            lst = cnt111 if l == 111 else sums[l]
            for c in "ae": put(4,l,c, sum(g(4,x,c) for x in lst))
    def q(x, y, f, dec):
        if y == 0: return None
        v = (x / y) * f
        return v.quantize(D(1) if dec == 0 else D('0.1'), rounding=ROUND_HALF_UP)
    sales = {x[0]: x[2] for x in sl}; sing = {x[0]: (x[2], x[3]) for x in singles}
    for l in alll:
        if l in sales:
            b, f = S.u2("%d  " % sales[l]); cm, cy = S.u2("%d  " % (sales[l]+100))
            put(4,l,'b',b); put(4,l,'f',f); put(4,l,'c',b-cm); put(4,l,'g',f-cy)
        elif l in sing:
            m, t = S.u2("%d  " % sing[l][0])
            if sing[l][1]: m, t = -m, -t
            put(4,l,'c',m); put(4,l,'g',t)
        elif l == 137:
            for c in "bf": put(4,l,c, sum(g(4,x,c) for x in sums[l]))
            for c in "cg": put(4,l,c, g(4,133,c)-g(4,134,c)+g(4,135,c)-g(4,136,c))
        else:
            for c in "bcfg": put(4,l,c, sum(g(4,x,c) for x in sums[l]))
        if l <= 147:
            v = q(g(4,l,'c'), g(4,l,'a'), 1, 0)
            if v is not None: put(4,l,'d',v)
            v = q(g(4,l,'g'), g(4,l,'e'), 1, 0)
            if v is not None: put(4,l,'h',v)
        else:
            v = q(g(4,l,'c'), g(4,l,'b'), 100, 1)
            if v is not None: put(4,l,'d',v)
            v = q(g(4,l,'g'), g(4,l,'f'), 100, 1)
            if v is not None: put(4,l,'h',v)
    # ---- cross-page totals
    for c, src in zip("acefgh", ["182b","182f","131b","131f","145b","145f"]): put(2,101,c, g(4,int(src[:3]),src[3]))
    for c, src in zip("acefgh", ["182c","182g","131c","131g","145c","145g"]): put(2,102,c, g(4,int(src[:3]),src[3]))
    for c, src in zip("abcdef", ["158b","158f","171b","171f","180b","180f"]): put(3,101,c, g(4,int(src[:3]),src[3]))
    for c, src in zip("abcdef", ["158c","158g","171c","171g","180c","180g"]): put(3,102,c, g(4,int(src[:3]),src[3]))
    for l in list(range(104,114))+list(range(115,160)):
        s1 = g(3,l,'a')+g(3,l,'c')+g(3,l,'e')+g(3,l,'g')+g(2,l,'e')+g(2,l,'g')
        s2 = g(3,l,'b')+g(3,l,'d')+g(3,l,'f')+g(3,l,'h')+g(2,l,'f')+g(2,l,'h')
        add(2,l,'a',s1); add(2,l,'c',s2)
    for c in "acefgh": put(2,160,c, g(2,102,c)-g(2,159,c))
    for c in "abcdefgh": put(3,160,c, g(3,102,c)-g(3,159,c))
    for l, n in zip(range(164,170), [601,602,605,608,609,610]):
        m, t = S.u2("%d  " % n); put(3,l,'a',m); put(3,l,'b',t)
    for c in "ab": put(3,170,c, sum(g(3,l,c) for l in range(164,170)))
    for l, n in zip(range(172,177), [701,702,705,708,709]):
        m, t = S.u2("%d  " % n); put(3,l,'a',m); put(3,l,'b',t)
    for c in "ab": put(3,177,c, sum(g(3,l,c) for l in range(172,177)))
    for c in "ab": put(3,178,c, g(3,170,c)-g(3,177,c))
    put(2,162,'a',g(2,160,'a')); put(2,162,'c',g(2,160,'c'))
    put(2,163,'a',g(3,178,'a')); put(2,163,'c',g(3,178,'b'))
    for c in "ac": put(2,164,c,g(2,162,c)+g(2,163,c))
    for c in "ac": put(2,166,c,g(2,164,c)-g(2,165,c))
    for c in "ac": put(2,168,c,g(2,166,c)-g(2,167,c))
    def lineX(l, a, b, d, e):
        put(2,l,'a',a); put(2,l,'b',b); put(2,l,'c',a-b); put(2,l,'d',d); put(2,l,'e',e); put(2,l,'f',d-e)
    lineX(171, g(2,102,'e')+g(2,102,'g'), g(2,159,'e')+g(2,159,'g'), g(2,102,'f')+g(2,102,'h'), g(2,159,'f')+g(2,159,'h'))
    lineX(172, g(3,102,'a')+g(3,102,'c'), g(3,159,'a')+g(3,159,'c'), g(3,102,'b')+g(3,102,'d'), g(3,159,'b')+g(3,159,'d'))
    lineX(173, g(3,102,'e'), g(3,159,'e'), g(3,102,'f'), g(3,159,'f'))
    if not generic:
        for l in (105,106,107):
            k = l-105
            put(3,l,'b',F[222+k]); put(3,l,'c',F[225+k]); put(3,l,'d',F[228+k]); put(3,l,'e',F[231+k])
    return G

def money(v):
    return format(v.quantize(D("0.01"), rounding=ROUND_HALF_UP), "f")


if __name__ == "__main__":
    with open("mazda_chart.txt", "w") as out:
        for a in fixture():
            out.write("|".join([a["code"], a["sc"], a["type"], money(a["bf"]), money(a["lbf"])] +
                               [money(v) for v in a["ty"]] + [money(v) for v in a["ly"]]) + "\n")
    with open("mazda_statistics.txt", "w") as out:
        for yc in ("TY", "LY"):
            for p in range(1, 13):
                s = stats(yc, p)
                out.write(" ".join([yc, str(p)] + [format(s[n], "f") for n in range(103, 300)]) + "\n")
    for name, generic in (("fs011", False), ("fs080", True)):
        for year in (0, 1):
            G = run(generic, PERIOD, year, YEAR_END)
            with open("%s_year%d.txt" % (name, year), "w") as out:
                for (p, l, c) in sorted(G):
                    if G[(p, l, c)] != 0:
                        out.write("p%d.%d%s=%s\n" % (p, l, c, money(G[(p, l, c)])))
